// kt hris start, test-connection, connect-bamboo and disconnect-csv: the sync
// runs and the organization's connection to its HRIS source.
#include <string>

#include "api/client.h"
#include "cmd/hris/flags.h"
#include "cmd/hris/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "core/ascii.h"
#include "core/text.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd::hris {
namespace {

// Long help of `start`. It points to `kt hris runs` because runHrisStart only reports the queued
// status.
constexpr std::string_view kStartLong =
    R"(Queue an HRIS sync run. The command returns at once with the queued status;
follow the run's progress with 'kt hris runs'.

Requires: system_administrator or people_operations role.

EXAMPLES
       Start a sync run:

          kt hris start

       Then follow it:

          kt hris runs)";

// Long help of `test-connection`. Its three counts match the three count lines that
// runHrisTestConnection prints.
constexpr std::string_view kTestConnectionLong =
    R"(Test whether the configured BambooHR credentials still work. Reports whether
the API is reachable and the record counts for employees, job info and
employment status; zero counts on a reachable API usually mean a permissions
problem on the BambooHR side.

Requires: system_administrator or people_operations role.

EXAMPLES
       Test the connection:

          kt hris test-connection)";

// Long help of `connect-bamboo`. It marks --subdomain as required, which runHrisConnectBamboo
// checks itself, since flag() declares it without a rule.
constexpr std::string_view kConnectBambooLong =
    R"(Start the BambooHR OAuth flow. Prints an authorization URL to open in a
browser; completing the flow there connects BambooHR as the organization's
HRIS source.

Requires: system_administrator or people_operations role.

OPTIONS
       --subdomain <subdomain> (string, required)
          The organization's BambooHR subdomain.

EXAMPLES
       Get the authorization URL:

          kt hris connect-bamboo --subdomain acme)";

constexpr std::string_view kDisconnectCSVLong =
    R"(Remove the CSV member source: the organization stops treating CSV as its
member source. Past imports remain.

Requires: system_administrator or people_operations role.

EXAMPLES
       Disconnect the CSV source:

          kt hris disconnect-csv)";

// Prints the started run's status label lowered to ASCII lower case, so a label such as "Queued"
// gives "HRIS sync queued". It then prints a pointer to `kt hris runs`.
Status runHrisStart(RunContext& r) {
  return showAnswer(
      r, r.api().StartHrisSync(r.org), "starting HRIS sync",
      [&](const api::HrisSyncStarted& started) {
        output::Success(
            r.io(), "HRIS sync " + core::toLowerASCII(identity::SyncStatusLabel(started.Status)));
        output::Muted(r.io(), "Follow progress with 'kt hris runs'");
      });
}

// Each count goes through orDash, so a count the platform leaves out shows as a dash rather than
// zero.
Status runHrisTestConnection(RunContext& r) {
  return showAnswer(r, r.api().TestBambooHRConnection(r.org), "testing BambooHR connection",
                    [&](const api::BambooHRConnectionTest& t) {
                      const auto& io = r.io();
                      output::Section(io, "BambooHR Connection");
                      output::KeyValue(io, "Connected", yesNo(t.Connected));
                      output::KeyValue(io, "API Reachable", yesNo(t.APIReachable));
                      output::KeyValue(io, "Employees", orDash(t.EmployeeCount));
                      output::KeyValue(io, "Job Info Records", orDash(t.JobInfoCount));
                      output::KeyValue(io, "Employment Status Records",
                                       orDash(t.EmploymentStatusCount));
                      // The Error line appears only when Error is present and not empty; an empty
                      // string is treated like no error.
                      if (t.Error && !t.Error->empty()) output::KeyValue(io, "Error", *t.Error);
                      io.writeOut("\n");
                    });
}

Status runHrisConnectBamboo(RunContext& r) {
  // Surrounding white space is trimmed first, so "  acme " sends "acme", and a value of only
  // blanks fails like a missing flag.
  const std::string subdomain(core::trimSpace(r.value(kSubdomain)));
  // The check runs before the request is built, so no OAuth call is made without a subdomain.
  if (subdomain.empty()) return Error("--subdomain is required");
  api::InitiateBambooHROauthParams request;
  request.Subdomain = subdomain;
  return showAnswer(r, r.api().InitiateBambooHROauth(r.org, request), "initiating BambooHR OAuth",
                    [&](const api::BambooHROAuthURL& answer) {
                      output::Muted(r.io(), "Open this URL to authorize BambooHR:");
                      // The URL alone on its line, unstyled, so it can be copied whole.
                      r.io().writeOut(output::sanitizeLine(answer.AuthorizationURL) + "\n\n");
                    });
}

// The answer holds nothing to show, so there is no JSON form: the success line
// is printed under every output format.
Status runHrisDisconnectCSV(RunContext& r) {
  // Only failure is checked; on success the answer's value is not read.
  if (auto answer = r.api().DeleteMembersCSVSource(r.org); !answer) {
    return wrap("disconnecting CSV source", std::move(answer).error());
  }
  output::Success(r.io(), "CSV member source disconnected");
  return {};
}

}  // namespace

// Takes no argument rule and no flags.
Subcommand startCommand() {
  return {.use = "start",
          .shortText = "Start an HRIS sync run",
          .longText = kStartLong,
          .run = runHrisStart};
}

Subcommand testConnectionCommand() {
  return {.use = "test-connection",
          .shortText = "Test the BambooHR connection",
          .longText = kTestConnectionLong,
          .run = runHrisTestConnection};
}

// Declares only --subdomain; its presence is checked in runHrisConnectBamboo, not here.
Subcommand connectBambooCommand() {
  return {.use = "connect-bamboo",
          .shortText = "Get a BambooHR OAuth authorization URL",
          .longText = kConnectBambooLong,
          .flags = {flag(kSubdomain, "BambooHR subdomain for the organization")},
          .run = runHrisConnectBamboo};
}

// Takes no argument rule and no flags.
Subcommand disconnectCSVCommand() {
  return {.use = "disconnect-csv",
          .shortText = "Remove the CSV member source",
          .longText = kDisconnectCSVLong,
          .run = runHrisDisconnectCSV};
}

}  // namespace kt::cmd::hris
