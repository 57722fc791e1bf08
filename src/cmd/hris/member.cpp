// kt hris member, suppress and unsuppress: one member's synchronization.
#include <fmt/format.h>

#include <string>

#include "api/client.h"
#include "cmd/hris/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/member_label.h"
#include "cmd/kit/shapes.h"
#include "identity/labels.h"
#include "output/print.h"

namespace kt::cmd::hris {
namespace {

constexpr std::string_view kMemberLong =
    R"(Show one member's HRIS sync state: whether sync is enabled for the
organization, whether this member was seen in the last run, when that run
happened, and whether status sync has been suppressed for the member. A member
who is not synced while sync is enabled was not present in the source feed,
the usual cause of a stale or disabled member record.

EXAMPLES
       Show a member's sync state:

          kt hris member <member-id>

       Print it as JSON:

          kt hris member <member-id> --output json)";

constexpr std::string_view kSuppressLong =
    R"(Stop the HRIS sync from changing a member's status. Use it when the source
feed keeps disabling or re-enabling a member wrongly, until the source is
fixed; 'kt hris unsuppress' reverses it.

Requires: system_administrator or people_operations role.

EXAMPLES
       Suppress status sync for a member:

          kt hris suppress <member-id>)";

constexpr std::string_view kUnsuppressLong =
    R"(Let the HRIS sync change a member's status again, reversing 'kt hris
suppress'. The member's status is reconciled on the next sync run.

Requires: system_administrator or people_operations role.

EXAMPLES
       Resume status sync for a member:

          kt hris unsuppress <member-id>

       Then apply it with a sync run:

          kt hris start)";

// Prints the member's sync state as one section. Absent capabilities count as an empty list. The
// suppression time comes from the nested Member record and is treated as absent when Member is
// missing.
void printMemberSyncState(const output::IO& io, const api::HrisMemberSyncState& s) {
  const std::vector<std::string> none;
  // capabilities may refer to the local none, which lives until the function returns, so the
  // reference stays valid for every use below.
  const auto& capabilities = s.SyncedCapabilities ? *s.SyncedCapabilities : none;
  const std::optional<std::string> suppressedAt =
      s.Member ? s.Member->HrisSyncSuppressedAt : std::nullopt;

  output::Section(io, "HRIS Sync State");
  output::KeyValue(io, "Member ID", s.MemberID);
  output::KeyValue(io, "Sync Enabled", yesNo(s.SyncEnabled));
  output::KeyValue(io, "Provider", orDash(s.Provider));
  output::KeyValue(io, "Synced Capabilities",
                   capabilities.empty() ? "-" : fmt::format("{}", fmt::join(capabilities, ", ")));
  output::KeyValue(io, "Linked Since", orDash(s.LinkedSince));
  output::KeyValue(io, "Last Run At", orDash(s.LastRunAt));
  output::KeyValue(io, "Last Run Status", identity::SyncStatusLabelPtr(s.LastRunStatus));
  // "Yes" exactly when a suppression time exists, so the two suppression lines always agree.
  output::KeyValue(io, "Status Sync Suppressed", yesNo(suppressedAt.has_value()));
  output::KeyValue(io, "Suppressed At", orDash(suppressedAt));
  io.writeOut("\n");
  // The warning is printed only when sync is enabled and LinkedSince is absent; with sync
  // disabled, an unlinked member gets no warning.
  if (s.SyncEnabled && !s.LinkedSince) {
    output::Warn(io,
                 "This member is not linked to the HRIS source feed \u2014 their record will not "
                 "update from HRIS.");
    io.writeOut("\n");
  }
}

// exactly(1) in memberCommand ensures r.arg() names the member sent in the request.
Status runHrisMember(RunContext& r) {
  api::GetMemberHrisSyncStateParams request;
  request.MemberID = r.arg();
  return showAnswer(r, r.api().GetMemberHrisSyncState(r.org, request),
                    "fetching HRIS state for member",
                    [&](const api::HrisMemberSyncState& s) { printMemberSyncState(r.io(), s); });
}

// suppress and unsuppress: the suppression of the member named by the
// argument set to one value; the key is sent either way.
RunFunction setsSuppression(bool suppressed) {
  // suppressed is captured by value because the returned function runs long after setsSuppression
  // has returned.
  return [suppressed](RunContext& r) {
    api::UpdateMemberHrisSyncSuppressionParams request;
    request.MemberID = r.arg();
    request.Suppressed = suppressed;
    // The request is wrapped in a successful Result to fit change's request parameter. The message
    // lambda captures r and suppressed by reference, both valid while change runs.
    return change(r, Result<api::UpdateMemberHrisSyncSuppressionParams>(std::move(request)),
                  inOrg(r, &api::Client::UpdateMemberHrisSyncSuppression),
                  "updating HRIS status suppression", [&](const api::Member& member) {
                    // A suppress answer prints, for example, "<member label> — HRIS status sync
                    // suppressed". The label comes from memberLabel given the answered member and
                    // the argument.
                    return fmt::format("{} \u2014 HRIS status sync {}",
                                       memberLabel(member, r.arg()),
                                       suppressed ? "suppressed" : "resumed");
                  });
  };
}

}  // namespace

Subcommand memberCommand() {
  return {.use = "member <member-id>",
          .shortText = "Show HRIS sync state for one member",
          .longText = kMemberLong,
          .args = exactly(1),
          .run = runHrisMember};
}

// suppress and unsuppress differ only in the value that setsSuppression sends: true here, false
// below.
Subcommand suppressCommand() {
  return {.use = "suppress <member-id>",
          .shortText = "Suppress HRIS status sync for a member",
          .longText = kSuppressLong,
          .args = exactly(1),
          .run = setsSuppression(true)};
}

Subcommand unsuppressCommand() {
  return {.use = "unsuppress <member-id>",
          .shortText = "Resume HRIS status sync for a member",
          .longText = kUnsuppressLong,
          .args = exactly(1),
          .run = setsSuppression(false)};
}

}  // namespace kt::cmd::hris
