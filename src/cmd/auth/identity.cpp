/*
 * Runs the identity commands of the auth group. status and whoami print the signed-in account from
 * one fetchMe call, either as a JSON answer struct or as styled sections. impersonate and
 * stop-impersonation write the member ID kept in the local profile. impersonate stores an ID only
 * after a probe request carrying the impersonation header succeeds, while stop-impersonation
 * clears it without any API request. Every Subcommand here declares Needs::Nothing, so the run
 * functions do their own client and organization checks where they need them.
 */
#include "cmd/auth/identity.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "api/client.h"
#include "cmd/auth/subcommands.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/lists.h"
#include "cmd/kit/subcommand.h"
#include "core/text.h"
#include "http/transport.h"
#include "identity/labels.h"
#include "output/io.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {
namespace {

namespace json = core::json;
using identity::Account;
using identity::Member;
using identity::MeResponse;

using http::kImpersonationHeader;

// A key/value line whose value carries a style of its own.
void styledKeyValue(const output::IO& io, std::string_view key, const output::Style& style,
                    std::string_view value) {
  // The value goes through sanitizeLine before its own style is applied, just as table cells below
  // are sanitized before rendering.
  io.writeOut("  " + io.render(output::KeyStyle, std::string(key) + ":") + " " +
              io.render(style, output::sanitizeLine(value)) + "\n");
}

// The JSON answers, keys in sorted order.
struct AuthStatusJSON {
  std::string AccountID;
  std::string ActiveOrg;
  // Set only while impersonating; with omitEmpty the key is left out of the answer otherwise.
  std::optional<Account> EffectiveAccount;
  std::string Email;
  bool Impersonating = false;
  // A count of the memberships, not the list itself.
  std::int64_t Organizations = 0;
  // runAuthStatus never assigns this field. An answer is only written after fetchMe succeeded, so
  // the default is the only value it carries.
  std::string Status = "authenticated";
  static const json::Fields& jsonFields() {
    // The fields are registered in the alphabetical order of their keys, as the comment on the
    // struct says. Keep that order when adding one.
    static const json::Fields f = json::fields(
        json::field<&AuthStatusJSON::AccountID>("account_id"),
        json::field<&AuthStatusJSON::ActiveOrg>("active_org"),
        json::field<&AuthStatusJSON::EffectiveAccount>("effective_account", json::omitEmpty),
        json::field<&AuthStatusJSON::Email>("email"),
        json::field<&AuthStatusJSON::Impersonating>("impersonating"),
        json::field<&AuthStatusJSON::Organizations>("organizations"),
        json::field<&AuthStatusJSON::Status>("status"));
    return f;
  }
};

struct WhoamiJSON {
  identity::Account Account;
  std::string ActiveOrg;
  bool Impersonating = false;
  // Unlike EffectiveAccount above, these two optionals are registered without omitEmpty.
  std::optional<identity::ImpersonationState> Impersonation;
  // Holds the optional list exactly as received; the text view reads memberships() instead.
  std::optional<std::vector<Member>> Members;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&WhoamiJSON::Account>("account"),
                     json::field<&WhoamiJSON::ActiveOrg>("active_org"),
                     json::field<&WhoamiJSON::Impersonating>("impersonating"),
                     json::field<&WhoamiJSON::Impersonation>("impersonation"),
                     json::field<&WhoamiJSON::Members>("members"));
    return f;
  }
};

struct ImpersonateJSON {
  // The trimmed ID as typed, which is also the value saved and sent in the header.
  std::string ImpersonatedMemberID;
  identity::Member Member;
  std::string OrganizationID;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&ImpersonateJSON::ImpersonatedMemberID>("impersonated_member_id"),
                     json::field<&ImpersonateJSON::Member>("member"),
                     json::field<&ImpersonateJSON::OrganizationID>("organization_id"));
    return f;
  }
};

// Name, Email, Account ID and Kind are always printed, even when empty. The other three lines
// appear only when the server gave a value. The closing blank line separates the next section.
void printAccountSection(const Runtime& rt, std::string_view title, const Account& account) {
  const output::IO& io = *rt.io;
  output::Section(io, title);
  output::KeyValue(io, "Name", account.FullName);
  if (!account.PreferredName.empty()) output::KeyValue(io, "Preferred Name", account.PreferredName);
  output::KeyValue(io, "Email", account.Email);
  if (!account.Pronouns.empty()) output::KeyValue(io, "Pronouns", account.Pronouns);
  output::KeyValue(io, "Account ID", account.ID);
  output::KeyValue(io, "Kind", identity::AccountKindLabel(account.Kind));
  if (!account.ConfirmedAt.empty()) output::KeyValue(io, "Confirmed", account.ConfirmedAt);
  io.writeOut("\n");
}

void printMembershipsTable(const Runtime& rt, const std::vector<Member>& members) {
  const output::IO& io = *rt.io;
  constexpr std::size_t kColumns = 5;
  const std::array<std::string, kColumns> headers{"MEMBER ID", "ORGANIZATION", "ORG ID", "ROLES",
                                                  "STATUS"};
  // Each cell as it is set on its row, and measured.
  std::vector<std::array<std::string, kColumns>> rows;
  for (const Member& m : members) {
    // The ORG ID cell falls back to the member's own OrganizationID when the nested organization
    // has none. Every cell except the status label goes through sanitizeLine.
    rows.push_back(
        {output::sanitizeLine(m.ID), output::sanitizeLine(m.Organization.Name),
         output::sanitizeLine(!m.Organization.ID.empty() ? m.Organization.ID : m.OrganizationID),
         output::sanitizeLine(m.RolesLabel()), identity::MemberStatusLabel(m.Status)});
  }
  std::array<int, kColumns> widths{};
  for (std::size_t c = 0; c < kColumns; ++c) {
    std::size_t w = headers[c].size();
    for (const auto& row : rows) w = std::max(w, row[c].size());
    // A width is the byte length of the widest of the header and its cells, plus a three-column
    // gap. For example, a 6-byte header with shorter cells gets width 9.
    widths[c] = static_cast<int>(w) + 3;
  }
  // The table is built in one string and written with a single writeOut. The header, the rule line
  // and every row each start with the same two-blank indent.
  std::string text = "  ";
  for (std::size_t c = 0; c < kColumns; ++c) {
    text += io.render(output::BoldStyle.withWidth(widths[c]), headers[c]);
  }
  text += "\n  ";
  for (std::size_t c = 0; c < kColumns; ++c) {
    // Under each header sits a muted rule as wide as the column, gap included.
    text += io.render(output::MutedStyle, output::horizontalRule(widths[c]));
  }
  text += "\n";
  for (const auto& row : rows) {
    text += "  ";
    for (std::size_t c = 0; c < kColumns; ++c) {
      text += io.render(output::Style().withWidth(widths[c]), row[c]);
    }
    text += "\n";
  }
  text += "\n";
  io.writeOut(text);
}

Status runAuthStatus(Runtime& rt) {
  // One request serves both outputs. On failure the error reads "authentication failed: ..." and
  // no status lines are written.
  auto me = fetchMe(rt);
  if (!me) return wrap("authentication failed", std::move(me).error());
  const auto memberships = static_cast<std::int64_t>(me->memberships().size());
  const bool impersonating = me->Impersonation.has_value();
  if (rt.json()) {
    AuthStatusJSON answer;
    answer.AccountID = me->Account.ID;
    // This is the flag value as given; only the text view passes it through
    // activeOrganizationLabel.
    answer.ActiveOrg = rt.organizationFlag;
    if (impersonating) answer.EffectiveAccount = me->Impersonation->Account;
    answer.Email = me->Account.Email;
    answer.Impersonating = impersonating;
    answer.Organizations = memberships;
    return output::WriteJSON(*rt.io, answer);
  }
  const output::IO& io = *rt.io;
  output::Section(io, "Authentication Status");
  styledKeyValue(io, "Status", output::SuccessStyle, "authenticated");
  output::KeyValue(io, "Name", me->Account.FullName);
  output::KeyValue(io, "Email", me->Account.Email);
  output::KeyValue(io, "Account ID", me->Account.ID);
  output::KeyValue(io, "Organizations", std::to_string(memberships));
  // Unlike whoami, which always prints Active Org, status prints it only when an organization flag
  // is set.
  if (!rt.organizationFlag.empty()) {
    output::KeyValue(io, "Active Org", activeOrganizationLabel(rt, &*me));
  }
  if (impersonating) {
    io.writeOut("\n");
    // Shows the effective identity as "Full Name (member ID)" in WarnStyle, set apart from the
    // real account lines above.
    styledKeyValue(
        io, "Impersonating", output::WarnStyle,
        fmt::format("{} ({})", me->Impersonation->Account.FullName, me->Impersonation->Member.ID));
  }
  io.writeOut("\n");
  return {};
}

Status runAuthWhoami(Runtime& rt) {
  auto me = fetchMe(rt);
  if (!me) return wrap("authentication failed", std::move(me).error());
  const bool impersonating = me->Impersonation.has_value();
  if (rt.json()) {
    return output::WriteJSON(*rt.io, WhoamiJSON{me->Account, rt.organizationFlag, impersonating,
                                                me->Impersonation, me->Members});
  }
  const output::IO& io = *rt.io;
  // While impersonating, the effective account and member come first, followed by a short Real
  // Account section. Otherwise only the real account is printed in full.
  if (impersonating) {
    const Member& member = me->Impersonation->Member;
    printAccountSection(rt, "Effective Account (Impersonating)", me->Impersonation->Account);
    output::Section(io, "Effective Member");
    output::KeyValue(io, "Member ID", member.ID);
    output::KeyValue(io, "Status", identity::MemberStatusLabel(member.Status));
    output::KeyValue(io, "Roles", member.RolesLabel());
    output::KeyValue(io, "Organization", member.Organization.Name);
    // Each of these accessors is treated as absent when it returns "-", so the line is dropped
    // instead of showing a dash.
    if (auto v = member.JobTitle(); v != "-") output::KeyValue(io, "Job Title", v);
    if (auto v = member.OrgUnitName(); v != "-") output::KeyValue(io, "Org Unit", v);
    if (auto v = member.ManagerName(); v != "-") output::KeyValue(io, "Manager", v);
    io.writeOut("\n");
    output::Section(io, "Real Account");
    output::KeyValue(io, "Name", me->Account.FullName);
    output::KeyValue(io, "Email", me->Account.Email);
    output::KeyValue(io, "Account ID", me->Account.ID);
    io.writeOut("\n");
  } else {
    printAccountSection(rt, "Account", me->Account);
  }
  output::Section(io, "Session");
  // Printed whether or not a flag is set. The fetched identity is passed along with the runtime.
  output::KeyValue(io, "Active Org", activeOrganizationLabel(rt, &*me));
  if (impersonating) {
    styledKeyValue(io, "Impersonation", output::WarnStyle, "active");
  } else {
    output::KeyValue(io, "Impersonation", "inactive");
  }
  io.writeOut("\n");
  // An account with no memberships gets no Memberships heading at all.
  if (!me->memberships().empty()) {
    output::Section(io, "Memberships");
    printMembershipsTable(rt, me->memberships());
  }
  return {};
}

Status runAuthImpersonate(Runtime& rt, const std::string& arg) {
  // Blanks around the ID are dropped before the header check, so only inner characters can make it
  // fail.
  const std::string memberID(core::trimSpace(arg));
  // The ID travels in a header: refuse what could end the header line early.
  if (Status st = http::checkHeaderValue(kImpersonationHeader, memberID); !st) return st;
  // Checks that need no request come first. An ID that is not a valid header value fails before a
  // client or organization is required.
  if (Status st = requireClient(rt); !st) return st;
  auto org = requireOrg(rt);
  if (!org) return std::move(org).error();

  api::GetMemberParams lookup;
  lookup.MemberID = memberID;
  lookup.IncludeJobs = true;
  lookup.IncludeOrganizationUnit = true;
  // A client built without impersonation is used, so any stored impersonation is not sent with
  // this lookup. Jobs and the organization unit are requested so the label and JSON answer have
  // them.
  auto found = newGeneratedAPIClientWithoutImpersonation(rt)->GetMember(*org, lookup);
  if (!found) return wrap("loading member for impersonation", std::move(found).error());
  Member member;
  // This Member feeds both the success label and the JSON answer.
  if (Status st = transcode(found->Data, member); !st) return st;

  // The platform decides whether this member may be impersonated (sandbox
  // organizations only); a refusal leaves the profile as it was.
  auto probe = newGeneratedAPIClientWithoutImpersonation(rt);
  // The header option is applied to this one client only, so only the probe request carries it.
  api::WithHeader(std::string(kImpersonationHeader), memberID)(*probe);
  // The probe asks for the member without includes. Only its success matters; its data is
  // discarded.
  api::GetMemberParams check;
  check.MemberID = memberID;
  if (auto probed = probe->GetMember(*org, check); !probed) {
    return wrap("starting impersonation", std::move(probed).error());
  }

  // Reached only after lookup and probe both succeeded. A failed lookup also leaves the stored
  // setting untouched.
  if (Status st = saveConfiguredImpersonation(rt, memberID); !st) return st;
  if (rt.json()) {
    return output::WriteJSON(*rt.io, ImpersonateJSON{memberID, member, *org});
  }
  output::Success(*rt.io, "Now impersonating " + impersonatedMemberLabel(member));
  output::Muted(*rt.io, "Subsequent organization commands will send X-Impersonate-Member-Id.");
  output::Muted(*rt.io, "Run 'kt auth stop-impersonation' to clear.");
  return {};
}

Status runAuthStopImpersonation(Runtime& rt) {
  // requireClient must pass before the profile is written. Saving an empty member ID clears
  // impersonation, and no API request is made.
  if (Status st = requireClient(rt); !st) return st;
  if (Status st = saveConfiguredImpersonation(rt, ""); !st) return st;
  if (rt.json()) return output::WriteJSON(*rt.io, StatusAnswer{"cleared"});
  output::Success(*rt.io, "Impersonation cleared");
  return {};
}

constexpr std::string_view kStatusLong =
    R"(Check whether the stored session works.

Verifies the session by calling the Kestrine API with a test request. If it fails,
run "kt auth login" to refresh the session.)";

constexpr std::string_view kStatusExamples =
    R"(  kt auth status
  kt auth status --output json)";

constexpr std::string_view kWhoamiLong =
    R"(Show your account details and a table of all your memberships with their roles
and status. While impersonating, both the real and the effective identity are
shown.)";

constexpr std::string_view kWhoamiExamples =
    R"(  kt auth whoami
  kt auth whoami --output json)";

constexpr std::string_view kImpersonateLong =
    R"(Start sandbox impersonation for subsequent org-scoped API requests.

The member ID is stored locally and sent as X-Impersonate-Member-Id with every
request. Only works in sandbox organizations. Run 'kt auth stop-impersonation'
to clear it.

ARGUMENTS
       <member-id> (string, required)
          The member ID to impersonate.)";

constexpr std::string_view kImpersonateExamples = "  kt auth impersonate mem_01HQRS4Z6Q0O9MRXYB5V";

constexpr std::string_view kStopImpersonationLong =
    R"(Clear locally configured sandbox impersonation.

Later API calls use your own identity.)";

constexpr std::string_view kStopImpersonationExamples = "  kt auth stop-impersonation";

}  // namespace

// The single field is written under the key "status", e.g. {"status":"cleared"} from
// stop-impersonation.
const json::Fields& StatusAnswer::jsonFields() {
  static const json::Fields f = json::fields(json::field<&StatusAnswer::Status>("status"));
  return f;
}

std::string impersonatedMemberLabel(const Member& member) {
  if (member.Account) {
    // Name and e-mail are trimmed, so one made only of blanks counts as missing and the next
    // choice is used. For a member m1 with a blank name and no e-mail, the result is "member m1".
    if (auto name = core::trimSpace(member.Account->FullName); !name.empty()) {
      return fmt::format("{} ({})", name, member.ID);
    }
    if (auto email = core::trimSpace(member.Account->Email); !email.empty()) {
      return fmt::format("{} ({})", email, member.ID);
    }
  }
  return "member " + member.ID;
}

namespace auth {

// Needs::Nothing works here because fetchMe does the setup, and r.rt is the only part of the
// context used.
Subcommand statusCommand() {
  return {.use = "status",
          .shortText = "Check if authenticated",
          .longText = kStatusLong,
          .example = kStatusExamples,
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runAuthStatus(r.rt); }};
}

Subcommand whoamiCommand() {
  return {.use = "whoami",
          .shortText = "Show your account and memberships",
          .longText = kWhoamiLong,
          .example = kWhoamiExamples,
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runAuthWhoami(r.rt); }};
}

// exactly(1) guarantees that r.arg() has the single member ID to hand on.
Subcommand impersonateCommand() {
  return {.use = "impersonate <member-id>",
          .shortText = "Impersonate a member for subsequent commands",
          .longText = kImpersonateLong,
          .example = kImpersonateExamples,
          .args = exactly(1),
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runAuthImpersonate(r.rt, r.arg()); }};
}

Subcommand stopImpersonationCommand() {
  return {.use = "stop-impersonation",
          .shortText = "Stop impersonating and return to your own identity",
          .longText = kStopImpersonationLong,
          .example = kStopImpersonationExamples,
          .needs = Needs::Nothing,
          .run = [](RunContext& r) { return runAuthStopImpersonation(r.rt); }};
}

}  // namespace auth

}  // namespace kt::cmd
