// kt members show: one member's profile with its account, current job, org
// unit, manager, direct reports and reporting line on one screen. Only the
// member itself must be read; the other reads are side lookups whose failures
// are listed at the end while the rest of the view still prints.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/kit/view_key_value.h"
#include "cmd/members/subcommands.h"
#include "identity/identity.h"
#include "output/print.h"
#include "output/style.h"
#include "output/table.h"

namespace kt::cmd::members {
namespace {

// The long help for show. It promises a text view under every --output, and runShowMember does
// write only through the text printers below.
constexpr std::string_view kShowLong =
    R"(Fetch a member together with their manager, direct reports and reporting line
and render a styled profile: the member, their account, current job, org unit
and manager, the members reporting to them and the chain of managers above
them. A lookup that fails is listed under "Lookup Warnings" at the end; the
rest of the profile still prints. The view is text under every --output.

EXAMPLES
       Show a member's profile:

          kt members show <member-id>)";

// Every member read here, both the member and its manager, asks for jobs and the org unit too.
// This gives CurrentJob, JobTitle and OrganizationUnit data to show for both the member and the
// Manager section.
api::GetMemberParams memberRequest(const std::string& id) {
  return {.MemberID = id, .IncludeJobs = true, .IncludeOrganizationUnit = true};
}

// The manager, or nothing when the member names none or the lookup failed.
std::optional<identity::Member> lookUpManager(const RunContext& r, const identity::Member& member,
                                              partialLookupWarnings& warnings) {
  // An empty ManagerMemberID means no manager is named. No request is made and no warning is
  // added.
  const std::string& id = member.ManagerMemberID;
  if (id.empty()) return std::nullopt;
  auto answer = r.api().GetMember(r.org, memberRequest(id));
  // A failed request, or an unreadable answer below, adds one warning that names the manager ID
  // and yields nothing. The Manager section then looks the same as for a member with no manager,
  // and the reason appears only among the warnings at the end.
  if (!answer) {
    warnings.addf("Manager lookup failed for {}: {}", id, answer.error().message());
    return std::nullopt;
  }
  identity::Member manager;
  if (auto st = transcode(answer->Data, manager); !st) {
    warnings.addf("Manager lookup returned unreadable data for {}: {}", id, st.error().message());
    return std::nullopt;
  }
  return manager;
}

// The members of the organization whose manager is exactly memberID, in the
// order of the list. Members that do not convert whole are kept as far as
// they converted.
std::vector<identity::Member> lookUpDirectReports(const RunContext& r, const std::string& memberID,
                                                  partialLookupWarnings& warnings) {
  // No request here asks for one manager's reports. ListMembers is paged through pagesOf and
  // gathered by collectAll with the request's list parameters, and the filter below keeps the
  // direct reports. The work therefore grows with the size of the organization.
  api::ListMembersParams request;
  request.IncludeJobs = true;
  auto fetched =
      collectAll(pagesOf(request, inOrg(r, &api::Client::ListMembers)), request.ListParams);
  if (!fetched) {
    warnings.addf("Direct-reports lookup failed: {}", fetched.error().message());
    return {};
  }
  std::vector<identity::Member> members;
  // A conversion failure adds a warning but does not return. Whatever transcode put into members
  // still goes through the filter.
  if (auto st = transcode(*fetched, members); !st) {
    warnings.addf("Direct-reports lookup returned unreadable data: {}", st.error().message());
  }
  // Only exact ID matches stay, in list order. For member M, a listed A whose manager is M stays,
  // while B whose manager is X, or who names none, is dropped.
  std::erase_if(members, [&](const identity::Member& m) { return m.ManagerMemberID != memberID; });
  return members;
}

std::vector<identity::Member> lookUpReportingLine(const RunContext& r, const std::string& memberID,
                                                  partialLookupWarnings& warnings) {
  // The member's own ID is sent as ManagerMemberID. The answer's order is kept as it is, and
  // printReportingLine indents each entry by its position in that order.
  api::AllMembersForReportingLineParams request;
  request.ManagerMemberID = memberID;
  auto answer = r.api().AllMembersForReportingLine(r.org, request);
  if (!answer) {
    warnings.addf("Reporting-line lookup failed: {}", answer.error().message());
    return {};
  }
  std::vector<identity::Member> line;
  // As with direct reports, a conversion failure only adds a warning, and whatever was converted
  // is still returned and printed.
  if (auto st = transcode(answer->Data, line); !st) {
    warnings.addf("Reporting-line lookup returned unreadable data: {}", st.error().message());
  }
  return line;
}

void printBanner(const output::IO& io, const identity::Member& m,
                 const std::optional<identity::Member>& manager) {
  // The title is the account name, plus " — " and the job title unless JobTitle gives its "-"
  // placeholder. So it reads "<name> — <title>" or just "<name>".
  std::string title = m.AccountName();
  if (const auto job = m.JobTitle(); job != "-") title += " — " + job;
  // Each subtitle part is added only when known, and the parts are joined with " · ", as in
  // "<unit> · Reports to <manager> · <roles>". When none is known, the subtitle is an empty
  // string.
  std::vector<std::string> parts;
  if (m.OrganizationUnit) parts.push_back(m.OrganizationUnit->Name);
  if (manager) parts.push_back("Reports to " + manager->AccountName());
  // Roles appear in the banner only when the list is present and non-empty, while printMember
  // prints RolesLabel in every case.
  if (m.Roles && !m.Roles->empty()) parts.push_back(m.RolesLabel());
  io.writeOut("\n");
  output::Banner(io, title, fmt::format("{}", fmt::join(parts, " · ")));
}

void printMember(const output::IO& io, const identity::Member& m) {
  viewHeading(io, "  Member");
  mutedKeyValue(io, "  ID", m.ID);
  output::KeyValue(io, "  Status", m.StatusLabel());
  output::KeyValue(io, "  Roles", m.RolesLabel());
  // The join date always prints, with "-" when it is empty. The leave date and employee ID lines
  // are left out entirely when empty.
  output::KeyValue(io, "  Join Date", m.JoinDate.empty() ? "-" : m.JoinDate);
  if (!m.LeaveDate.empty()) output::KeyValue(io, "  Leave Date", m.LeaveDate);
  if (!m.EmployeeIdentifier.empty()) output::KeyValue(io, "  Employee ID", m.EmployeeIdentifier);

  // The Account section, heading included, appears only when the member carries an account.
  if (m.Account) {
    viewHeading(io, "  Account");
    mutedKeyValue(io, "  ID", m.Account->ID);
    output::KeyValue(io, "  Name", m.Account->FullName);
    output::KeyValue(io, "  Email", m.Account->Email);
  }
}

// Prints a key line only for a value that is not empty.
void keyValueIfSet(const output::IO& io, std::string_view key, const std::string& value) {
  if (!value.empty()) output::KeyValue(io, key, value);
}

void printJob(const output::IO& io, const identity::Member& m) {
  const auto job = m.CurrentJob();
  // Without a current job there is no Job section at all, not even its heading.
  if (!job) return;
  viewHeading(io, "  Job");
  output::KeyValue(io, "  Title", m.JobTitle());
  keyValueIfSet(io, "  Employment Type", job->EmploymentType);
  keyValueIfSet(io, "  Start Date", job->StartDate);
  // Employment Type and Start Date print even without a job profile. The profile lines below need
  // one.
  if (!job->JobProfile) return;
  const auto& p = *job->JobProfile;
  keyValueIfSet(io, "  Group", p.Group);
  keyValueIfSet(io, "  Family", p.Family);
  // The platform sends the level as text; only a real level above 0 is shown.
  if (p.Level.value && *p.Level.value > 0) {
    // For example, level 3 with LevelName "Senior" prints "3 (Senior)". A level of 0 or below
    // hides the line, and the level name with it.
    std::string level = fmt::format("{}", *p.Level.value);
    if (!p.LevelName.empty()) level += " (" + p.LevelName + ")";
    output::KeyValue(io, "  Level", level);
  }
  keyValueIfSet(io, "  Grade", p.Grade);
}

void printOrgUnitAndManager(const output::IO& io, const identity::Member& m,
                            const std::optional<identity::Member>& manager) {
  if (m.OrganizationUnit) {
    viewHeading(io, "  Organization");
    output::KeyValue(io, "  Org Unit", m.OrganizationUnit->Name);
    mutedKeyValue(io, "  Org Unit ID", m.OrganizationUnit->ID);
    keyValueIfSet(io, "  Path", m.OrganizationUnit->Path);
  }

  // The Manager heading always prints. When there is no manager, whether none is named or the
  // lookup failed, the muted "None (top of organization)" line takes its place.
  viewHeading(io, "  Manager");
  if (manager) {
    output::KeyValue(io, "  Name", manager->AccountName());
    mutedKeyValue(io, "  ID", manager->ID);
    output::KeyValue(io, "  Job Title", manager->JobTitle());
  } else {
    output::Muted(io, "  None (top of organization)");
  }
}

void printDirectReports(const output::IO& io, const std::vector<identity::Member>& reports) {
  viewHeading(io, "  Direct Reports");
  if (reports.empty()) {
    output::Muted(io, "  None");
    return;
  }
  // One row per report, in the order lookUpDirectReports returned them.
  auto table = output::NewTable({"ID", "NAME", "JOB TITLE"});
  for (const auto& m : reports) table.AddRow({m.ID, m.AccountName(), m.JobTitle()});
  // Always the aligned table: the view has no card form.
  table.Print(io);
}

// The chain from the member up, each line two columns further right.
void printReportingLine(const output::IO& io, const std::vector<identity::Member>& line) {
  if (line.empty()) return;
  viewHeading(io, "  Reporting Line");
  // Entry i starts with four spaces, then for i > 0 a muted run of 2*i spaces and "└─ ". Entry 0
  // sits at column 4, and for entry 2 the "└─ " follows 8 spaces.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto& m = line[i];
    std::string text = "    ";
    if (i > 0) text += mutedValue(io, std::string(2 * i, ' ') + "└─ ");
    // The account name goes through sanitizeLine before it is written. The muted ID follows after
    // two spaces, and each entry gets its own line.
    text += output::sanitizeLine(m.AccountName()) + "  " + mutedValue(io, m.ID) + "\n";
    io.writeOut(text);
  }
}

Status runShowMember(RunContext& r) {
  const std::string& memberID = r.arg();
  // Only this read can fail the command. A fetch or parse error from converted returns at once,
  // before anything prints.
  auto member = converted<identity::Member>(r.api().GetMember(r.org, memberRequest(memberID)),
                                            "fetching member", "parsing member");
  if (!member) return std::move(member).error();

  // The three side lookups run one after another and share one warnings list, so the warnings keep
  // this order. A failure in one never stops the others.
  partialLookupWarnings warnings;
  const auto manager = lookUpManager(r, *member, warnings);
  const auto reports = lookUpDirectReports(r, memberID, warnings);
  const auto line = lookUpReportingLine(r, memberID, warnings);

  const auto& io = r.io();
  printBanner(io, *member, manager);
  printMember(io, *member);
  printJob(io, *member);
  printOrgUnitAndManager(io, *member, manager);
  printDirectReports(io, reports);
  printReportingLine(io, line);
  // Warnings print after every section, and the command still returns success when there are some.
  warnings.print(io);
  io.writeOut("\n");
  return {};
}

}  // namespace

// Exactly one argument is accepted: the member ID that runShowMember reads with r.arg().
Subcommand showCommand() {
  return {.use = "show <member-id>",
          .shortText = "Rich member profile with related data",
          .longText = kShowLong,
          .args = exactly(1),
          .run = runShowMember};
}

}  // namespace kt::cmd::members
