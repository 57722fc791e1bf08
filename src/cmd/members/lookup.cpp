// kt members get, get-for-account and reporting-line.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/members/subcommands.h"
#include "identity/identity.h"
#include "identity/labels.h"
#include "output/print.h"

namespace kt::cmd::members {
namespace {

constexpr std::string_view kGetLong =
    R"(Show one member in a describe-style view: name, account, status, roles and
dates, then the job history (the current job marked), the org unit and the
manager.

EXAMPLES
       Show a member:

          kt members get <member-id>

       Print the member as JSON:

          kt members get <member-id> --output json)";

constexpr std::string_view kGetForAccountLong =
    R"(Look up the member that an account has in the active organization: the same
member record as 'kt members get', found by account ID instead of member ID.

EXAMPLES
       Find the member of an account:

          kt members get-for-account <account-id>)";

constexpr std::string_view kReportingLineLong =
    R"(Show the chain of managers from a member up to the top of the organization,
each level with its name and job title.

EXAMPLES
       Show a member's reporting line:

          kt members reporting-line <member-id>)";

void blankLine(const output::IO& io) {
  io.writeOut("\n");
}

void printMemberJobs(const output::IO& io, const identity::Member& m) {
  // With no jobs the whole block is skipped, including its leading blank line.
  if (m.Jobs.empty()) return;
  // CurrentJob is computed once. The "(current)" mark goes on each job whose ID equals that job's
  // ID.
  const auto current = m.CurrentJob();
  blankLine(io);
  output::KeyValue(io, "Jobs", "");
  for (const auto& job : m.Jobs) {
    // An untitled job is headed "-" so the heading line is never blank.
    std::string heading = "  " + (job.Title.empty() ? std::string("-") : job.Title);
    if (current && current->ID == job.ID) heading += " (current)";
    output::KeyValue(io, heading, "");
    output::KeyValue(io, "    Job ID", job.ID);
    if (!job.EmploymentType.empty())
      output::KeyValue(io, "    Employment Type", job.EmploymentType);
    if (!job.StartDate.empty()) output::KeyValue(io, "    Start Date", job.StartDate);
    // A job without a profile stops after its start date and moves on to the next job.
    if (!job.JobProfile) continue;
    const auto& p = *job.JobProfile;
    if (!p.Group.empty()) output::KeyValue(io, "    Job Group", p.Group);
    if (!p.Family.empty()) output::KeyValue(io, "    Family", p.Family);
    // The platform sends the level as text; only a real level above 0 is shown.
    if (p.Level.value && *p.Level.value > 0) {
      output::KeyValue(io, "    Level", fmt::format("{}", *p.Level.value));
    }
    if (!p.LevelName.empty()) output::KeyValue(io, "    Level Name", p.LevelName);
    if (!p.Grade.empty()) output::KeyValue(io, "    Grade", p.Grade);
  }
}

void printMemberDetail(const output::IO& io, const identity::Member& m) {
  blankLine(io);
  output::KeyValue(io, "Name", m.AccountName());
  output::KeyValue(io, "ID", m.ID);
  // Account ID and Email appear only when the account is present. Email is printed even if it is
  // empty.
  if (m.Account) {
    output::KeyValue(io, "Account ID", m.Account->ID);
    output::KeyValue(io, "Email", m.Account->Email);
  }
  output::KeyValue(io, "Status", identity::MemberStatusLabel(m.Status));
  output::KeyValue(io, "Roles", m.RolesLabel());
  // Empty dates show "-", while an empty employee ID leaves its line out entirely.
  output::KeyValue(io, "Join Date", m.JoinDate.empty() ? "-" : m.JoinDate);
  output::KeyValue(io, "Leave Date", m.LeaveDate.empty() ? "-" : m.LeaveDate);
  if (!m.EmployeeIdentifier.empty()) output::KeyValue(io, "Employee ID", m.EmployeeIdentifier);

  printMemberJobs(io, m);

  if (m.OrganizationUnit) {
    blankLine(io);
    output::KeyValue(io, "Organization", "");
    output::KeyValue(io, "  Org Unit", m.OrganizationUnit->Name);
    output::KeyValue(io, "  Org Unit ID", m.OrganizationUnit->ID);
    if (!m.OrganizationUnit->Path.empty()) {
      output::KeyValue(io, "  Org Unit Path", m.OrganizationUnit->Path);
    }
  }

  // The Manager block appears when either the manager record or only its ID is present. With the
  // ID alone, that ID is the only line.
  if (m.Manager || !m.ManagerMemberID.empty()) {
    blankLine(io);
    output::KeyValue(io, "Manager", "");
    if (m.Manager) {
      output::KeyValue(io, "  Name", m.Manager->AccountName());
      output::KeyValue(io, "  ID", m.Manager->ID);
      output::KeyValue(io, "  Job Title", m.Manager->JobTitle());
    } else {
      output::KeyValue(io, "  ID", m.ManagerMemberID);
    }
  }
  blankLine(io);
}

Status runMembersGet(RunContext& r) {
  api::GetMemberParams request;
  request.MemberID = r.arg();
  // Jobs and the org unit are requested because printMemberDetail prints both. Without them those
  // blocks would be missing.
  request.IncludeJobs = true;
  request.IncludeOrganizationUnit = true;
  // showRecord gets the call's result and the fetch and parse messages, and passes the parsed
  // member to the lambda for text output.
  return showRecord<identity::Member>(
      r, r.api().GetMember(r.org, request), "fetching member", "parsing member", JSONForm::Display,
      [&](const identity::Member& m) { printMemberDetail(r.io(), m); });
}

// Unlike get, this request asks for no jobs or org unit and prints only a short summary.
Status runMembersGetForAccount(RunContext& r) {
  api::GetMemberByAccountIDForOrgParams request;
  request.AccountID = r.arg();
  return showRecord<identity::Member>(
      r, r.api().GetMemberByAccountIDForOrg(r.org, request), "fetching member for account",
      "parsing member", JSONForm::Display, [&](const identity::Member& m) {
        output::Section(r.io(), "Member");
        output::KeyValue(r.io(), "Name", m.AccountName());
        output::KeyValue(r.io(), "Member ID", m.ID);
        output::KeyValue(r.io(), "Status", identity::MemberStatusLabel(m.Status));
        output::KeyValue(r.io(), "Roles", m.RolesLabel());
        output::KeyValue(r.io(), "Job Title", m.JobTitle());
        blankLine(r.io());
      });
}

Status runMembersReportingLine(RunContext& r) {
  api::AllMembersForReportingLineParams request;
  // The command's member ID is sent as ManagerMemberID.
  request.ManagerMemberID = r.arg();
  return showRecord<std::vector<identity::Member>>(
      r, r.api().AllMembersForReportingLine(r.org, request), "fetching reporting line",
      "parsing reporting line", JSONForm::AsReturned,
      [&r](const std::vector<identity::Member>& members) {
        // An empty list prints a warning instead of the section. The trailing blank line follows
        // in both cases.
        if (members.empty()) {
          output::Warn(r.io(), "No reporting line data returned.");
        } else {
          output::Section(r.io(), "Reporting Line");
          for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& m = members[i];
            // The indent grows by two spaces per level, and every level after the first gets "> ".
            // For i=0 the line is "  Name (Title)"; for i=1 it is "    > Name (Title)"; for i=2 it
            // is "      > Name (Title)".
            const std::string indent(2 * i, ' ');
            const std::string line = fmt::format("  {}{}{} ({})", indent, i == 0 ? "" : "> ",
                                                 m.AccountName(), m.JobTitle());
            // The whole composed line, names and titles included, passes through sanitizeLine
            // before it is written.
            r.io().writeOut(output::sanitizeLine(line) + "\n");
          }
        }
        blankLine(r.io());
      });
}

}  // namespace

// get, get-for-account and reporting-line each take exactly one positional ID.
Subcommand getCommand() {
  return {.use = "get <member-id>",
          .shortText = "Get a specific member",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runMembersGet};
}

Subcommand getForAccountCommand() {
  return {.use = "get-for-account <account-id>",
          .shortText = "Get the member record for an account",
          .longText = kGetForAccountLong,
          .args = exactly(1),
          .run = runMembersGetForAccount};
}

Subcommand reportingLineCommand() {
  return {.use = "reporting-line <member-id>",
          .shortText = "Show reporting line for a member",
          .longText = kReportingLineLong,
          .args = exactly(1),
          .run = runMembersReportingLine};
}

}  // namespace kt::cmd::members
