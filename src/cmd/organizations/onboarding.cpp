// kt organizations onboarding get, set and delete.
#include <fmt/format.h>

#include <string>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/flags.h"
#include "cmd/organizations/organizations.h"
#include "cmd/organizations/subcommands.h"
#include "core/json_value.h"
#include "core/text.h"
#include "output/print.h"

namespace kt::cmd {

// Every present bound counts, zero included. Examples: 50 and 200 give "50–200" with an en dash,
// 50 alone gives "50+", 200 alone gives "up to 200", and neither gives "-".
std::string headcountBand(const std::optional<std::int64_t>& sizeMin,
                          const std::optional<std::int64_t>& sizeMax) {
  if (sizeMin && sizeMax) return fmt::format("{}\u2013{}", *sizeMin, *sizeMax);
  if (sizeMin) return fmt::format("{}+", *sizeMin);
  if (sizeMax) return fmt::format("up to {}", *sizeMax);
  return "-";
}

// find looks for an api::APIError inside err. Any other error type, or any other status such as
// 403, gives false.
bool isAPINotFound(const Error& err) {
  const api::APIError* apiErr = find<api::APIError>(err);
  return apiErr != nullptr && apiErr->StatusCode == 404;
}

namespace organizations {

const std::string_view kOnboardingLong =
    R"(Inspect and set the onboarding details captured for an organization: the
firmographics gathered at sign-up (website, headcount band, headquarters
country). They are informational; nothing in the product gates on them.

EXAMPLES
       kt organizations onboarding get
       kt organizations onboarding set --website-url https://acme.example --size-min 50 --size-max 200
       kt organizations onboarding delete)";

namespace {

constexpr std::string_view kGetLong =
    R"(Get the onboarding details recorded for the active organization. When
there is no record, this is reported rather than treated as a failure.

EXAMPLES
       Show the details:

          kt organizations onboarding get

       Print them as JSON (null when there is no record):

          kt organizations onboarding get --output json)";

constexpr std::string_view kSetLong =
    R"(Set the onboarding details of the active organization: the record is
created when there is none and updated otherwise. Only the flags passed are
sent. Requires the system_administrator role.

FIELDS
       --website-url <url> (string)
          The organization's website; the platform derives its domain.

       --size-min <n> (integer)
          The lower bound of the headcount band.

       --size-max <n> (integer)
          The upper bound of the headcount band.

       --hq-country-code <code> (string)
          The ISO country code of the headquarters, such as GB, US or DE.

EXAMPLES
       Set the website:

          kt organizations onboarding set --website-url https://acme.example

       Set the headcount band and the country:

          kt organizations onboarding set --size-min 50 --size-max 200 --hq-country-code GB)";

constexpr std::string_view kDeleteLong =
    R"(Delete the onboarding details of the active organization. Requires the
system_administrator role.

EXAMPLES
       kt organizations onboarding delete)";

// Each optional text goes through orDash, the band comes from headcountBand, and UpdatedAt is
// printed as it is. A trailing blank line closes the section.
void printOnboardingDetails(const output::IO& io, const api::OrganizationOnboardingDetails& d) {
  output::Section(io, "Onboarding Details");
  output::KeyValue(io, "Website", orDash(d.WebsiteURL));
  output::KeyValue(io, "Domain", orDash(d.WebsiteDomain));
  output::KeyValue(io, "Size", headcountBand(d.SizeMin, d.SizeMax));
  output::KeyValue(io, "HQ Country", orDash(d.HqCountryCode));
  output::KeyValue(io, "Updated At", d.UpdatedAt);
  io.writeOut("\n");
}

Status runOrgsOnboardingGet(RunContext& r) {
  // The 404 case is split from every other failure just below.
  auto answer = r.api().GetOrganizationOnboardingDetails(r.org);
  if (!answer) {
    // No record is a normal state, which the platform reports as 404.
    if (isAPINotFound(answer.error())) {
      // Under --output json the missing record becomes a JSON null, so the output is still valid
      // JSON.
      if (r.json()) return output::WriteJSON(r.io(), core::json::Value());
      output::Warn(r.io(), "No onboarding details recorded for this organization.");
      return {};
    }
    // Every failure other than a 404 stops the command, with context added.
    return wrap("fetching onboarding details", std::move(answer).error());
  }
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  printOnboardingDetails(r.io(), answer->Data);
  return {};
}

Status runOrgsOnboardingSet(RunContext& r) {
  // The gate checks whether flags were given, not their values, so a flag with an empty value
  // still passes it.
  if (!r.given(kWebsiteURL) && !r.given(kSizeMin) && !r.given(kSizeMax) &&
      !r.given(kHqCountryCode)) {
    return Error("pass at least one of --website-url, --size-min, --size-max, --hq-country-code");
  }
  // Built from the values: empty texts and zeros are left out of the body,
  // whichever flags were given.
  const api::CreateOrganizationOnboardingDetailsParams request{
      .HqCountryCode = std::string(core::trimSpace(r.value(kHqCountryCode))),
      .SizeMax = r.value(kSizeMax),
      .SizeMin = r.value(kSizeMin),
      .WebsiteURL = std::string(core::trimSpace(r.value(kWebsiteURL))),
  };
  auto given = r.body();
  // A failure of r.body() is returned before any call to the platform.
  if (!given) return std::move(given).error();
  // The given flags are checked against what request actually carries, and a failed check is
  // returned as it is.
  if (auto st = r.checkSent(*given, request); !st) return st;
  // The record is read first only to choose between create and update. Any failure other than a
  // 404 stops the command before anything is written.
  auto existing = r.api().GetOrganizationOnboardingDetails(r.org);
  if (!existing && !isAPINotFound(existing.error())) {
    return wrap("checking onboarding details", std::move(existing).error());
  }
  // Only a 404 can leave existing empty at this point, so create means "no record yet".
  const bool create = !existing;
  auto answer = create ? r.api().CreateOrganizationOnboardingDetails(r.org, request)
                       : r.api().UpdateOrganizationOnboardingDetails(r.org, request);
  if (!answer) {
    return wrap(create ? "creating onboarding details" : "updating onboarding details",
                std::move(answer).error());
  }
  // Under --output json the written record is printed as returned. Otherwise a success line is
  // followed by the same details section that get prints.
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  output::Success(r.io(), create ? "Onboarding details created" : "Onboarding details updated");
  printOnboardingDetails(r.io(), answer->Data);
  return {};
}

Status runOrgsOnboardingDelete(RunContext& r) {
  // showAnswer handles the failure and JSON paths. The callback only prints the success line of
  // the human form.
  return showAnswer(r, r.api().DeleteOrganizationOnboardingDetails(r.org),
                    "deleting onboarding details", [&r](const api::OrganizationOnboardingDetails&) {
                      output::Success(r.io(), "Onboarding details deleted");
                    });
}

}  // namespace

Subcommand onboardingGetCommand() {
  return {.use = "get",
          .shortText = "Get onboarding details for the active organization",
          .longText = kGetLong,
          .run = runOrgsOnboardingGet};
}

// Only these four field flags are declared, and runOrgsOnboardingSet requires at least one of them
// to be given.
Subcommand onboardingSetCommand() {
  return {.use = "set",
          .shortText = "Create or update onboarding details",
          .longText = kSetLong,
          .flags = {field(kWebsiteURL, "the organization's website URL"),
                    field(kSizeMin, "lower bound of the headcount band"),
                    field(kSizeMax, "upper bound of the headcount band"),
                    field(kHqCountryCode, "ISO country code for the headquarters")},
          .run = runOrgsOnboardingSet};
}

Subcommand onboardingDeleteCommand() {
  return {.use = "delete",
          .shortText = "Delete onboarding details",
          .longText = kDeleteLong,
          .run = runOrgsOnboardingDelete};
}

}  // namespace organizations
}  // namespace kt::cmd
