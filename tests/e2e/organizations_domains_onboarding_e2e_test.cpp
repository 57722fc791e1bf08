// organizations domains and organizations onboarding against the fake
// platform: the requests sent and the bytes printed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "organizations_fixture.h"
#include "output/table.h"
#include "support/golden.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Builds the expected table text with the same renderer the command uses, with the plain profile
// so no colour codes appear; rows are moved in and rendered in the order given.
std::string domainsTable(std::vector<std::vector<std::string>> rows) {
  auto t = output::NewTable({"ID", "DOMAIN", "STATUS", "VERIFIED AT"});
  for (auto& row : rows) t.AddRow(std::move(row));
  return t.Render(output::ColorProfile::Plain);
}

// Two domain records in one organization. A is verified and B is not, and both carry a
// dns_txt_token; the tests below show that neither verified nor the token reaches the printed
// output.
constexpr char kDomainA[] =
    R"({"id":"d1","organization_id":"org-1","domain":"acme.example","verified":true,)"
    R"("dns_txt_token":"txt-1","inserted_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-02T00:00:00Z"})";
constexpr char kDomainB[] =
    R"({"id":"d2","organization_id":"org-1","domain":"acme.test","verified":false,)"
    R"("dns_txt_token":"txt-2","inserted_at":"2024-02-01T00:00:00Z","updated_at":"2024-02-02T00:00:00Z"})";

// ---- domains ------------------------------------------------------------------

TEST_F(OrgsE2E, DomainsListFollowsTheNextPageAfterAnUnchangedFirstRequest) {
  // The fake answers the two POSTs in turn. The first reply names page_next 2 and the second names
  // no next page, so the listing is expected to stop after exactly two requests.
  platform.onSequence(
      "POST", orgPath("list-organization-domains"),
      {Reply::json(
           fmt::format(R"({{"data":[{}],"pagination":{{"page":1,"page_next":2}}}})", kDomainA)),
       Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":2}}}})", kDomainB))});
  // --sort domain is sent as order_by plus an "asc" order_directions entry in every page's body,
  // as the bodies check below shows.
  const auto r = kt.run({"organizations", "domains", "list", "--sort", "domain"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The first request carries only the sort; the second asks for the page the
  // first answer pointed to.
  EXPECT_THAT(bodies(orgPath("list-organization-domains")),
              ElementsAre(R"({"order_by":["domain"],"order_directions":["asc"]})",
                          R"({"order_by":["domain"],"order_directions":["asc"],"page":2})"));
  // STATUS and VERIFIED AT print "-" for both rows, even though d1 is verified. The count adds up
  // both pages: 1 + 1 = 2 domain(s).
  EXPECT_EQ(r.out,
            "\n" + domainsTable({{"d1", "acme.example", "-", "-"}, {"d2", "acme.test", "-", "-"}}) +
                "  2 domain(s)\n\n");
}

TEST_F(OrgsE2E, DomainsListOfOnePageMakesOneRequest) {
  // The reply has no pagination object, so this one request is the whole listing.
  answer("list-organization-domains", fmt::format(R"({{"data":[{}]}})", kDomainA));
  auto r = kt.run({"organizations", "domains", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With no flags the body is still sent, as an empty JSON object.
  EXPECT_THAT(bodies(orgPath("list-organization-domains")), ElementsAre("{}"));
  // Neither verified nor dns_txt_token has a place in the display record.
  EXPECT_EQ(r.out, R"([
  {
    "id": "d1",
    "organization_id": "org-1",
    "domain": "acme.example",
    "inserted_at": "2024-01-01T00:00:00Z",
    "updated_at": "2024-01-02T00:00:00Z"
  }
]
)");

  // --filter is sent to the platform as a filters entry, but --match never appears in the body. It
  // is applied to what comes back, so d1 is returned yet matches nothing, and the run warns and
  // still exits 0.
  r = kt.run(
      {"organizations", "domains", "list", "--filter", "verified=true", "--match", "nomatch"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // bodies() keeps the requests of earlier runs in this test, so back() reads the body this second
  // run sent.
  EXPECT_EQ(bodies(orgPath("list-organization-domains")).back(),
            R"({"filters":[{"field":"verified","op":"==","value":"true"}]})");
  EXPECT_EQ(r.out, "  ⚠ No domains found.\n");
}

TEST_F(OrgsE2E, DomainsListAsCardsEmptyAndMisfit) {
  // In card form a record shows only ID and DOMAIN. The blank lines frame the card block and the
  // count line.
  answer("list-organization-domains", fmt::format(R"({{"data":[{}]}})", kDomainB));
  auto r = kt.run({"organizations", "domains", "list", "--output", "card"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "\n\n  ID:                    d2\n  DOMAIN:                acme.test\n\n  1 domain(s)\n\n");

  // An empty data array is not an error: text mode prints the warning and JSON mode prints an
  // empty array.
  answer("list-organization-domains", R"({"data":[]})");
  EXPECT_EQ(kt.run({"organizations", "domains", "list"}).out, "  ⚠ No domains found.\n");
  EXPECT_EQ(kt.run({"organizations", "domains", "list", "--output", "json"}).out, "[]\n");

  // domain holds a number, so decoding fails. The decode error is the one reported, which means
  // the fetch runs and fails before the invalid "(" pattern is ever looked at.
  answer("list-organization-domains", R"({"data":[{"id":"d1","domain":7}]})");
  r = kt.run({"organizations", "domains", "list", "--match", "("});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ fetching domains: json: cannot unmarshal number 7 into field data.domain of type "
            "string\n");
  // A failed fetch prints nothing on stdout, not even a partial table.
  EXPECT_EQ(r.out, "");
}

// The reply points to page 1 as the next page, which is the page just fetched. Following it would
// loop forever, so the command stops with an error instead.
TEST_F(OrgsE2E, DomainsListStopsWhenThePagesDoNotAdvance) {
  answer("list-organization-domains",
         fmt::format(R"({{"data":[{}],"pagination":{{"page_next":1}}}})", kDomainA));
  const auto r = kt.run({"organizations", "domains", "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ fetching domains: pagination did not advance: page 1 points to page 1\n");
  EXPECT_EQ(r.out, "");
  // Only one request reaches the fake, so the guard fires before a second fetch is made.
  EXPECT_EQ(bodies(orgPath("list-organization-domains")).size(), 1u);
}

// The golden page is read once when the file is loaded and compared byte for byte, so any change
// to the group's page text needs the golden file changed too.
const std::string kDomainsPage = readGolden("e2e/golden/organizations_domains_help.txt");

TEST_F(OrgsE2E, TheDomainsGroupPrintsItsOwnPageAndItsHelpStaysGenerated) {
  // Running the group with no subcommand prints its own page rather than an error or the usage
  // text.
  auto r = kt.run({"organizations", "domains"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kDomainsPage);

  // --help prints a different text, the generated usage, which begins with the group's one-line
  // description.
  r = kt.run({"organizations", "domains", "--help"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, StartsWith("Manage the verified domains of the active organization.\n"));
  EXPECT_THAT(r.out, HasSubstr("Usage:\n  kt organizations domains [flags]\n"));
  // Neither form of help sends anything to the platform.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

// ---- onboarding ---------------------------------------------------------------

constexpr char kDetails[] =
    R"({"data":{"id":"ob1","organization_id":"org-1","website_url":"https://acme.example",)"
    R"("website_domain":"acme.example","size_min":50,"size_max":200,"hq_country_code":"",)"
    R"("inserted_at":"2024-01-01T00:00:00Z","updated_at":"2024-05-06T07:08:09Z"}})";

// Builds the expected details view: a heading, then Website, Domain, Size, HQ Country and Updated
// At in that fixed order, then a closing blank line. Size takes the band already formatted.
std::string detailsBlock(std::string_view website, std::string_view domain, std::string_view size,
                         std::string_view country, std::string_view updated) {
  return sectionHeading("Onboarding Details") + kvLine("Website", website) +
         kvLine("Domain", domain) + kvLine("Size", size) + kvLine("HQ Country", country) +
         kvLine("Updated At", updated) + "\n";
}

TEST_F(OrgsE2E, OnboardingGetShowsTheDetailsWithTheirBand) {
  answer("get-organization-onboarding-details", kDetails);
  auto r = kt.run({"organizations", "onboarding", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // In kDetails size_min is 50 and size_max is 200, so they print as one "50–200" band. The empty
  // hq_country_code prints "-".
  EXPECT_EQ(r.out, detailsBlock("https://acme.example", "acme.example", "50\u2013200", "-",
                                "2024-05-06T07:08:09Z"));
  // The operation sends no body.
  EXPECT_THAT(bodies(orgPath("get-organization-onboarding-details")), ElementsAre(""));

  // With size_max null only the lower bound is known, so the band reads "50+". Null or missing
  // website fields print "-", and updated_at is printed as received, even when it is not a
  // timestamp.
  answer("get-organization-onboarding-details",
         R"({"data":{"id":"ob1","organization_id":"org-1","website_url":null,"size_min":50,)"
         R"("size_max":null,"updated_at":"u"}})");
  r = kt.run({"organizations", "onboarding", "get"});
  EXPECT_EQ(r.out, detailsBlock("-", "-", "50+", "-", "u"));
}

// A 404 on the lookup means no record exists. It is not a failure: text mode warns, JSON mode
// prints null, and both exit 0 with stderr empty.
TEST_F(OrgsE2E, OnboardingGetOfNoRecordIsNoFailure) {
  answer("get-organization-onboarding-details", R"({"error":"not found"})", 404);
  auto r = kt.run({"organizations", "onboarding", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ⚠ No onboarding details recorded for this organization.\n");
  EXPECT_EQ(r.err, "");

  r = kt.run({"organizations", "onboarding", "get", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
}

TEST_F(OrgsE2E, OnboardingGetOfAnyOtherFailureFails) {
  // Any status other than 404, here 500, fails. The message carries the status and the raw reply
  // body.
  answer("get-organization-onboarding-details", R"({"error":"boom"})", 500);
  const auto r = kt.run({"organizations", "onboarding", "get"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(
      r.err,
      "  ✗ fetching onboarding details: kestrine api error: status 500: {\"error\":\"boom\"}\n");
}

// set looks the record up first. The 404 sends it down the create path, so create gets one body
// and update gets none.
TEST_F(OrgsE2E, OnboardingSetCreatesAfterALookupFindsNothing) {
  answer("get-organization-onboarding-details", R"({"error":"not found"})", 404);
  answer("create-organization-onboarding-details", kDetails);
  // The website URL is given with spaces around it, and it is trimmed before sending.
  const auto r = kt.run({"organizations", "onboarding", "set", "--size-min", "50", "--size-max",
                         "200", "--website-url", "  https://acme.example  "});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The body keys come out in alphabetical order, size_max, size_min, website_url, whatever the
  // order of the flags.
  EXPECT_THAT(
      bodies(orgPath("create-organization-onboarding-details")),
      ElementsAre(R"({"size_max":200,"size_min":50,"website_url":"https://acme.example"})"));
  EXPECT_THAT(bodies(orgPath("update-organization-onboarding-details")), IsEmpty());
  // The details printed after the confirmation come from the create reply, kDetails.
  EXPECT_EQ(r.out, "  ✓ Onboarding details created\n" + detailsBlock("https://acme.example",
                                                                     "acme.example", "50\u2013200",
                                                                     "-", "2024-05-06T07:08:09Z"));
}

TEST_F(OrgsE2E, OnboardingSetUpdatesAFoundRecordWithOnlyWhatIsSet) {
  answer("get-organization-onboarding-details", kDetails);
  // The update reply holds only size_max 200, so the printed band is "up to 200" and the other
  // fields print "-".
  answer("update-organization-onboarding-details",
         R"({"data":{"id":"ob1","organization_id":"org-1","size_max":200,"updated_at":"u2"}})");
  // " GB " is trimmed to "GB". Fields whose flags are not passed stay out of the update body.
  auto r = kt.run(
      {"organizations", "onboarding", "set", "--size-max", "200", "--hq-country-code", " GB "});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies(orgPath("update-organization-onboarding-details")),
              ElementsAre(R"({"hq_country_code":"GB","size_max":200})"));
  EXPECT_THAT(bodies(orgPath("create-organization-onboarding-details")), IsEmpty());
  // The band printed is the one of the record returned.
  EXPECT_EQ(r.out,
            "  ✓ Onboarding details updated\n" + detailsBlock("-", "-", "up to 200", "-", "u2"));

  // A zero and a blank website pass the flag check; both are left out with a
  // warning and the request goes out without them.
  r = kt.run({"organizations", "onboarding", "set", "--size-min", "0", "--website-url", "  "});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The warnings go to stderr with --website-url first, although --size-min was passed first, so
  // their order is fixed by the command and not by the flags.
  EXPECT_EQ(r.err,
            "  ⚠ ignoring --website-url: an empty value cannot be sent\n"
            "  ⚠ ignoring --size-min: an empty value cannot be sent\n");
  // Even with both values dropped, the update is still sent, with an empty object as its body.
  EXPECT_EQ(bodies(orgPath("update-organization-onboarding-details")).back(), "{}");
  EXPECT_EQ(r.out,
            "  ✓ Onboarding details updated\n" + detailsBlock("-", "-", "up to 200", "-", "u2"));

  // JSON output prints the returned record with every field present. Fields the reply lacked show
  // as null, or as an empty string for inserted_at.
  r = kt.run({"organizations", "onboarding", "set", "--size-max", "200", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "ob1",
  "organization_id": "org-1",
  "website_url": null,
  "website_domain": null,
  "size_min": null,
  "size_max": 200,
  "hq_country_code": null,
  "inserted_at": "",
  "updated_at": "u2"
}
)");
}

TEST_F(OrgsE2E, OnboardingSetWithoutAFlagOrWithAFailedLookUpWritesNothing) {
  // With no field flag at all, set refuses before any request, the lookup included.
  auto r = kt.run({"organizations", "onboarding", "set"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ pass at least one of --website-url, --size-min, --size-max, --hq-country-code\n");
  EXPECT_THAT(apiRequests(), IsEmpty());

  // A failed lookup stops set before any write. The error is prefixed "checking" here, not
  // "fetching" as in get.
  answer("get-organization-onboarding-details", R"({"error":"boom"})", 500);
  r = kt.run({"organizations", "onboarding", "set", "--size-min", "5"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(
      r.err,
      "  ✗ checking onboarding details: kestrine api error: status 500: {\"error\":\"boom\"}\n");
  EXPECT_THAT(bodies(orgPath("create-organization-onboarding-details")), IsEmpty());
  EXPECT_THAT(bodies(orgPath("update-organization-onboarding-details")), IsEmpty());
}

// A failed write is named by the path taken: "creating" after a 404 lookup, "updating" after a
// found record. Each message carries the status and the raw body.
TEST_F(OrgsE2E, OnboardingSetReportsAFailedWriteByItsKind) {
  answer("get-organization-onboarding-details", R"({"error":"not found"})", 404);
  answer("create-organization-onboarding-details", R"({"error":"taken"})", 409);
  auto r = kt.run({"organizations", "onboarding", "set", "--size-min", "5"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(
      r.err,
      "  ✗ creating onboarding details: kestrine api error: status 409: {\"error\":\"taken\"}\n");

  answer("get-organization-onboarding-details", kDetails);
  answer("update-organization-onboarding-details", R"({"error":"bad"})", 422);
  r = kt.run({"organizations", "onboarding", "set", "--size-min", "5"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(
      r.err,
      "  ✗ updating onboarding details: kestrine api error: status 422: {\"error\":\"bad\"}\n");
}

TEST_F(OrgsE2E, OnboardingDeleteSendsNoBody) {
  answer("delete-organization-onboarding-details", kDetails);
  // delete sends an empty body. Text mode prints only the confirmation, while JSON mode prints the
  // record the platform returned.
  auto r = kt.run({"organizations", "onboarding", "delete"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Onboarding details deleted\n");
  EXPECT_THAT(bodies(orgPath("delete-organization-onboarding-details")), ElementsAre(""));

  r = kt.run({"organizations", "onboarding", "delete", "--output", "json"});
  EXPECT_THAT(r.out, StartsWith("{\n  \"id\": \"ob1\",\n"));
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
