/*
 * Tests how invitation expiry is worked out, how a request body becomes the platform's invitation
 * record, and the invitations create command run end to end against a test platform. It also
 * covers small organization helpers and the shape of the organizations command group. at turns RFC
 * 3339 text into a system_clock time point, and both invitationExpiry and the Runtime's fixed
 * clock are fed from it. In the end-to-end test the session client must exist before
 * newGeneratedAPIClient is called, and the command is reached only through a root command that
 * cli::execute parses.
 */
#include "cmd/organizations/organizations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "api/client.h"
#include "api/common.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/help_page.h"
#include "cmd/organizations/subcommands.h"
#include "core/json_value.h"
#include "core/time.h"
#include "output/io.h"
#include "support/test_platform.h"

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace json = core::json;

// The whole seconds and the nanoseconds are added separately, so a fraction such as .750 survives
// into the time point. The expiry cases rely on that fraction being dropped later.
std::chrono::system_clock::time_point at(std::string_view rfc3339) {
  const auto t = core::Time::parseRFC3339(rfc3339);
  EXPECT_TRUE(t) << rfc3339;
  return std::chrono::system_clock::time_point(std::chrono::seconds(t->unixSeconds()) +
                                               std::chrono::nanoseconds(t->nanos()));
}

// The expiry is now plus five days, in UTC, with the fractional seconds dropped. For example,
// 2025-12-30T01:59:59.999+02:00 is 2025-12-29T23:59:59.999Z, and five days on that is
// 2026-01-03T23:59:59Z. From 2024-02-25 the five days pass through 29 February and reach 1 March.
TEST(InvitationExpiry, FiveDaysLaterInWholeUTCSeconds) {
  struct Case {
    std::string now, expiry;
  } cases[] = {
      {"2026-06-16T09:30:00.750Z", "2026-06-21T09:30:00Z"},
      // Across the end of a month and of a year, from another zone.
      {"2025-12-30T01:59:59.999+02:00", "2026-01-03T23:59:59Z"},
      {"2024-02-25T12:00:00Z", "2024-03-01T12:00:00Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(invitationExpiry(at(c.now)), c.expiry) << c.now;
}

// With no expires_at in the body, the expiry comes from now: 2026-06-16T09:30:00Z gives
// 2026-06-21T09:30:00Z. Role words go out in canonical form, and an empty role list is not sent at
// all. When both are given, email replaces recipient_email.
TEST(InvitationRequest, ShapesTheBodyForThePlatform) {
  const auto now = at("2026-06-16T09:30:00Z");
  struct Case {
    std::string body;
    std::string request;  // the request record as sent, or the error
  } cases[] = {
      {R"({"email":"x@y.z"})",
       R"({"expires_at":"2026-06-21T09:30:00Z","recipient_email":"x@y.z"})"},
      // An expiry that is there stays, even empty (and then is not sent).
      {R"({"email":"x@y.z","expires_at":""})", R"({"recipient_email":"x@y.z"})"},
      {R"({"email":"x@y.z","expires_at":"later"})",
       R"({"expires_at":"later","recipient_email":"x@y.z"})"},
      // The roles reach the platform, in canonical form.
      {R"({"email":"x@y.z","expires_at":"e","roles":["Manager","people ops"]})",
       R"({"expires_at":"e","recipient_email":"x@y.z","roles":["manager","people_operations"]})"},
      {R"({"email":"x@y.z","expires_at":"e","roles":[]})",
       R"({"expires_at":"e","recipient_email":"x@y.z"})"},
      // email replaces recipient_email; without email, recipient_email stands.
      {R"({"email":"e@y.z","recipient_email":"r@y.z","expires_at":"e"})",
       R"({"expires_at":"e","recipient_email":"e@y.z"})"},
      {R"({"recipient_email":"r@y.z","expires_at":"e","invited_by_member_id":"m1"})",
       R"({"expires_at":"e","invited_by_member_id":"m1","recipient_email":"r@y.z"})"},
      {R"({"email":"x@y.z","roles":"manager"})", "error: invalid roles value: expected array"},
      {R"({"email":"x@y.z","roles":[1]})", "error: invalid roles value: expected strings"},
      {R"({"email":7})", "error: mapping request body: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto body = json::parse(c.body);
    ASSERT_TRUE(body);
    auto request = invitationRequest(*body, now);
    // A failed mapping is prefixed with "error: " and compared by prefix only. That lets one
    // column hold both the expected records and the expected errors, including "mapping request
    // body: ", whose message goes on with more text.
    if (!request) {
      EXPECT_THAT("error: " + request.error().message(), ::testing::StartsWith(c.request));
      continue;
    }
    auto sent = json::encode(*request);
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, c.request);
  }
}

// The command takes "now" from the runtime's clock: with the clock fixed, the
// request that goes out carries exactly the expiry five days on.
TEST(InvitationsCreate, TakesNowFromTheRuntimesClock) {
  testing::TestPlatform platform;
  // The platform answers the session lookup, which gives member m1 in org-1, and the invitation
  // POST under that organization's path.
  platform.on("GET", "/api/session/",
              testing::Reply::json(
                  R"({"data":{"account":{"id":"a1","email":"ada@example.com","full_name":"Ada"},)"
                  R"("members":[{"id":"m1","organization_id":"org-1",)"
                  R"("organization":{"id":"org-1","name":"Acme","purpose":0}}]}})"));
  platform.on("POST", "/api/v1/o/org-1/organizations/create-organization-invitation",
              testing::Reply::json(R"({"data":{"id":"inv-1","recipient_email":"x@y.z"}})"));
  Runtime rt;
  rt.io = output::IO::buffered();
  rt.organizationFlag = "org-1";
  // The fixed time is half a second past 23:00 on 27 February 2031, which is not a leap year. Five
  // days on is 2031-03-04T23:00:00Z, and the half second is dropped.
  rt.clock.now = [] { return at("2031-02-27T23:00:00.5Z"); };
  http::Cookie cookie;
  cookie.Name = "s";
  cookie.Value = "1";
  rt.sessionClient = newSessionClient(rt, platform.baseURL(), {cookie});
  rt.apiClient = newGeneratedAPIClient(rt);
  cli::Command root("kt");
  root.addCommand(newOrgsCommand(rt));

  ASSERT_TRUE(
      cli::execute(root, {"organizations", "invitations", "create", "--email", "x@y.z"}, *rt.io));
  const auto requests = platform.requests();
  // The session GET comes first and the invitation POST second, so the POST body is at index 1.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].body, R"({"expires_at":"2031-03-04T23:00:00Z","recipient_email":"x@y.z"})");
  EXPECT_EQ(rt.io->outText(),
            "  ✓ Invitation created\n  Email:                 x@y.z\n"
            "  ID:                    inv-1\n");
}

// Both bounds give "min–max" with an en dash, only a maximum gives "up to", and only a minimum
// gives "min+". No bounds at all gives "-". A zero counts as a bound, so 0 and 0 give "0–0", not
// "-".
TEST(HeadcountBand, EachPresenceOfTheBounds) {
  using Opt = std::optional<std::int64_t>;
  struct Case {
    Opt min, max;
    std::string band;
  } cases[] = {
      {std::nullopt, std::nullopt, "-"},
      {std::nullopt, 200, "up to 200"},
      {50, 200, "50\u2013200"},
      {50, std::nullopt, "50+"},
      // A zero the platform sent is a bound.
      {0, 0, "0\u20130"},
      {0, std::nullopt, "0+"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(headcountBand(c.min, c.max), c.band) << c.band;
  }
}

// A 404 is found through any number of wraps, but a 500 is not a not-found. A plain Error whose
// text mentions a 404 is not an API client error, so it does not count.
TEST(IsAPINotFound, OnlyA404OfTheAPIClientAlsoWhenWrapped) {
  api::APIError notFound;
  notFound.StatusCode = 404;
  api::APIError failed;
  failed.StatusCode = 500;
  EXPECT_TRUE(isAPINotFound(api::makeAPIError(notFound)));
  EXPECT_TRUE(isAPINotFound(wrap("outer", wrap("inner", api::makeAPIError(notFound)))));
  EXPECT_FALSE(isAPINotFound(wrap("outer", api::makeAPIError(failed))));
  EXPECT_FALSE(isAPINotFound(Error("kestrine api error: status 404")));
}

// The order of the subcommands is checked in tests/unit/cmd/subcommand_order_test.cpp.
TEST(OrganizationsGroup, AttachesItsSubcommandsWithTheirAliases) {
  Runtime rt;
  auto group = newOrgsCommand(rt);
  EXPECT_THAT(group->subcommand("invitations")->aliases, ElementsAre("invites"));
  // Units and invitations have no run function of their own: they show their help.
  EXPECT_FALSE(group->subcommand("units")->run);
  EXPECT_FALSE(group->subcommand("invitations")->run);
  EXPECT_TRUE(group->subcommand("onboarding")->run);
  EXPECT_TRUE(group->subcommand("domains")->run);
}

// Onboarding set declares no --data flag, and its --size-min reads as 0 when unset. Units create
// does declare --data.
TEST(OrganizationsGroup, OnboardingSetHasNoDataFlag) {
  Runtime rt;
  auto group = newOrgsCommand(rt);
  auto* set = group->subcommand("onboarding")->subcommand("set");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->flag("data"), nullptr);
  EXPECT_EQ(set->intFlag("size-min"), 0);
  EXPECT_NE(group->subcommand("units")->subcommand("create")->flag("data"), nullptr);
}

// In TrueColor, guide headings are bold with RGB 99,102,241 and help-page headings are bold with
// RGB 139,92,246. The help page's closing hint uses RGB 107,114,128 and keeps its two-space indent
// inside the colour.
TEST(OrganizationsPages, GuideHeadingsAreIndigoAndPageHeadingsViolet) {
  auto io = output::IO::buffered(output::ColorProfile::TrueColor);
  printPage(*io, organizations::guidePage());
  EXPECT_THAT(io->outText(), HasSubstr("\x1b[1;38;2;99;102;241mPURPOSE CODES\x1b[0m\n"));
  io = output::IO::buffered(output::ColorProfile::TrueColor);
  printPage(*io, organizations::helpPage());
  EXPECT_THAT(io->outText(), HasSubstr("\x1b[1;38;2;139;92;246mCOMMON FLOWS\x1b[0m\n"));
  EXPECT_THAT(io->outText(),
              HasSubstr("\x1b[38;2;107;114;128m  Run 'kt organizations <command> -h'"));
}

}  // namespace
}  // namespace kt::cmd
