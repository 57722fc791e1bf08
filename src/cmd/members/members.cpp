#include "cmd/members/members.h"

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "api/client.h"
#include "cmd/kit/bodies.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/lists.h"
#include "cmd/members/help.h"
#include "core/quote.h"
#include "core/text.h"
#include "identity/labels.h"
#include "output/print.h"
#include "output/style.h"
#include "output/table.h"

namespace kt::cmd {
namespace {

// The values of the group's flags. A flag name stands for one value in the
// whole group, whichever subcommands declare it; --unit is a second name of
// --unit-id and shares its value.
struct MembersFlags {
  std::string unitID;
  std::string accountID;
  std::vector<std::string> roles;
  std::string managerMemberID;
  std::string data;
  std::int64_t status = -1;
  bool clear = false;
  std::string employeeID;
  std::string joinDate;
  std::string leaveDate;
  std::string title;
  std::string startDate;
  std::string employmentType;
  std::string jobProfileID;
  std::string memberJobID;
};

// What every run function works with: the runtime, the group's flag values,
// the command being run and its arguments, and the active organization with
// the API client (every member command needs both before anything else).
struct Run {
  Runtime& rt;
  MembersFlags& flags;
  cli::Command& cmd;
  const cli::Args& args;
  const std::string& org;
  const api::Client& client;

  const output::IO& io() const { return *rt.io; }
  bool json() const { return rt.outputFormat == "json"; }
  const std::string& memberArg() const { return args.at(0); }
};

constexpr std::string_view kUnitFields[] = {"unit_id", "org_unit_id", "organization_unit.id",
                                            "organization_unit_id"};

// The member's name and ID, or nothing when it has no account name.
std::optional<std::string> namedLabel(const identity::Member& m) {
  const std::string name = m.AccountName();
  if (name == "-") return std::nullopt;
  return fmt::format("{} ({})", name, m.ID);
}

void blankLine(const output::IO& io) {
  io.writeOut("\n");
}

// ---- list -----------------------------------------------------------------

Status runMembersList(const Run& r) {
  auto unit = extractMembersUnitIDFilter(r.rt.filterFlags, r.flags.unitID);
  if (!unit) return std::move(unit).error();
  api::ListMembersParams request;
  request.ListParams = parseListParams(r.rt, r.rt.sortFlag, unit->remaining);
  request.IncludeJobs = true;
  request.IncludeOrganizationUnit = true;

  auto fetched = collectAll(
      [&](const api::ListParams& page) {
        api::ListMembersParams p = request;
        p.ListParams = page;
        return r.client.ListMembers(r.org, p);
      },
      request.ListParams);
  if (!fetched) return wrap("fetching members", std::move(fetched).error());

  // One record at a time, each API record dropped once converted: a whole
  // organization converted in one piece would hold its JSON text and the parsed
  // document of it in memory at once.
  std::vector<identity::Member> members(fetched->size());
  for (std::size_t i = 0; i < fetched->size(); ++i) {
    if (auto st = transcode((*fetched)[i], members[i]); !st) {
      return wrap("parsing members", std::move(st).error());
    }
    (*fetched)[i] = api::Member{};
  }
  if (!unit->unitID.empty()) {
    std::erase_if(members, [&](const auto& m) { return !memberInOrgUnit(m, unit->unitID); });
  }
  if (auto st = filterMatched(r.rt, members); !st) return st;

  if (members.empty()) return renderEmptyList(r.rt, "No members found.");
  if (r.json()) return output::WriteJSON(r.io(), members);

  auto table = output::NewTable({"ID", "NAME", "ROLES", "JOB TITLE", "ORG UNIT", "MANAGER"});
  for (const auto& m : members) {
    table.AddRow(
        {m.ID, m.AccountName(), m.RolesLabel(), m.JobTitle(), m.OrgUnitName(), m.ManagerName()});
  }
  printTable(r.rt, table);
  output::Muted(r.io(), fmt::format("{} member(s)", table.Rows.size()));
  blankLine(r.io());
  return {};
}

// ---- get, get-for-account, reporting-line ----------------------------------

void printMemberJobs(const output::IO& io, const identity::Member& m) {
  if (m.Jobs.empty()) return;
  const auto current = m.CurrentJob();
  blankLine(io);
  output::KeyValue(io, "Jobs", "");
  for (const auto& job : m.Jobs) {
    std::string heading = "  " + (job.Title.empty() ? std::string("-") : job.Title);
    if (current && current->ID == job.ID) heading += " (current)";
    output::KeyValue(io, heading, "");
    output::KeyValue(io, "    Job ID", job.ID);
    if (!job.EmploymentType.empty())
      output::KeyValue(io, "    Employment Type", job.EmploymentType);
    if (!job.StartDate.empty()) output::KeyValue(io, "    Start Date", job.StartDate);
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
  if (m.Account) {
    output::KeyValue(io, "Account ID", m.Account->ID);
    output::KeyValue(io, "Email", m.Account->Email);
  }
  output::KeyValue(io, "Status", identity::MemberStatusLabel(m.Status));
  output::KeyValue(io, "Roles", m.RolesLabel());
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

// The answered member as a display record; failure names the request.
Result<identity::Member> shownMember(Result<api::APIResponse<api::Member>> answer,
                                     std::string_view failure) {
  if (!answer) return wrap(failure, std::move(answer).error());
  identity::Member member;
  if (auto st = transcode(answer->Data, member); !st) {
    return wrap("parsing member", std::move(st).error());
  }
  return member;
}

Status runMembersGet(const Run& r) {
  api::GetMemberParams request;
  request.MemberID = r.memberArg();
  request.IncludeJobs = true;
  request.IncludeOrganizationUnit = true;
  auto member = shownMember(r.client.GetMember(r.org, request), "fetching member");
  if (!member) return std::move(member).error();
  if (r.json()) return output::WriteJSON(r.io(), *member);
  printMemberDetail(r.io(), *member);
  return {};
}

Status runMembersGetForAccount(const Run& r) {
  api::GetMemberByAccountIDForOrgParams request;
  request.AccountID = r.args.at(0);
  auto member = shownMember(r.client.GetMemberByAccountIDForOrg(r.org, request),
                            "fetching member for account");
  if (!member) return std::move(member).error();
  if (r.json()) return output::WriteJSON(r.io(), *member);
  output::Section(r.io(), "Member");
  output::KeyValue(r.io(), "Name", member->AccountName());
  output::KeyValue(r.io(), "Member ID", member->ID);
  output::KeyValue(r.io(), "Status", identity::MemberStatusLabel(member->Status));
  output::KeyValue(r.io(), "Roles", member->RolesLabel());
  output::KeyValue(r.io(), "Job Title", member->JobTitle());
  blankLine(r.io());
  return {};
}

Status runMembersReportingLine(const Run& r) {
  api::AllMembersForReportingLineParams request;
  request.ManagerMemberID = r.memberArg();
  auto answer = r.client.AllMembersForReportingLine(r.org, request);
  if (!answer) return wrap("fetching reporting line", std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);

  std::vector<identity::Member> members;
  if (auto st = transcode(answer->Data, members); !st) {
    return wrap("parsing reporting line", std::move(st).error());
  }
  if (members.empty()) {
    output::Warn(r.io(), "No reporting line data returned.");
  } else {
    output::Section(r.io(), "Reporting Line");
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto& m = members[i];
      const std::string indent(2 * i, ' ');
      const std::string line =
          fmt::format("  {}{}{} ({})\n", indent, i == 0 ? "" : "> ", m.AccountName(), m.JobTitle());
      r.io().writeOut(output::sanitize(line));
    }
  }
  blankLine(r.io());
  return {};
}

// ---- create and status -------------------------------------------------------

// Builds the body from --data or the field flags and decodes it into Params.
template <class Params>
Result<Params> requestFrom(const Run& r, const std::vector<bodyField>& fields,
                           bool canonicalRoles = false) {
  auto body = buildBody(r.flags.data, r.cmd, fields);
  if (!body) return std::move(body).error();
  if (canonicalRoles) {
    if (auto st = normalizeRolesBody(*body); !st) return std::move(st).error();
  }
  return decodeBody<Params>(*body);
}

Status runMembersCreate(const Run& r) {
  auto request = requestFrom<api::CreateMemberParams>(
      r,
      {field("account_id", stringField(r.flags.accountID)),
       fieldWithFlag("roles", "role", sliceField(r.flags.roles)),
       field("manager_member_id", stringField(r.flags.managerMemberID))},
      true);
  if (!request) return std::move(request).error();
  auto answer = r.client.CreateMember(r.org, *request);
  if (!answer) return wrap("creating member", std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);

  identity::Member member;
  if (!transcode(answer->Data, member)) {
    output::Success(r.io(), "Member created");
  } else {
    output::Success(r.io(), fmt::format("{} created", namedLabel(member).value_or(member.ID)));
  }
  return {};
}

Status runMembersUpdateStatus(const Run& r) {
  auto request =
      requestFrom<api::UpdateMemberStatusParams>(r, {field("status", intField(r.flags.status))});
  if (!request) return std::move(request).error();
  request->MemberID = r.memberArg();
  auto answer = r.client.UpdateMemberStatus(r.org, *request);
  if (!answer) return wrap("updating status", std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);

  // The word follows the status the platform answered with, not the one asked for.
  identity::Member member;
  std::string label = r.memberArg();
  std::string_view word;
  if (transcode(answer->Data, member)) {
    label = namedLabel(member).value_or(label);
    if (member.Status == 0) word = "enabled";
    if (member.Status == 1) word = "disabled";
  }
  if (word.empty()) {
    output::Success(r.io(), fmt::format("{} status updated", label));
  } else {
    output::Success(r.io(), fmt::format("{} {}", label, word));
  }
  return {};
}

// disable and enable: update-status with a body of their own.
Status runMembersSetStatus(const Run& r, std::string_view presetBody) {
  r.flags.data = std::string(presetBody);
  return runMembersUpdateStatus(r);
}

// ---- roles, manager, unit, employment, jobs ------------------------------------

// Sends one change of the member named by the argument, whatever member_id the
// body holds, and prints the returned member as JSON or "<label> <done>".
template <class Params, class Operation>
Status changeMember(const Run& r, Result<Params> request, Operation operation,
                    std::string_view failure, std::string_view done) {
  if (!request) return std::move(request).error();
  request->MemberID = r.memberArg();
  auto answer = std::invoke(operation, r.client, r.org, *request);
  if (!answer) return wrap(failure, std::move(answer).error());
  if (r.json()) return output::WriteJSON(r.io(), answer->Data);
  output::Success(r.io(), fmt::format("{} {}", memberLabel(answer->Data, r.memberArg()), done));
  return {};
}

Status runMembersUpdateRoles(const Run& r) {
  return changeMember(r,
                      requestFrom<api::UpdateMemberRolesParams>(
                          r, {fieldWithFlag("roles", "role", sliceField(r.flags.roles))}, true),
                      &api::Client::UpdateMemberRoles, "updating roles", "roles updated");
}

Status runMembersUpdateManager(const Run& r) {
  return changeMember(r,
                      requestFrom<api::UpdateMemberManagerParams>(
                          r, {field("manager_member_id", stringField(r.flags.managerMemberID))}),
                      &api::Client::UpdateMemberManager, "updating manager", "manager updated");
}

// The unit comes from --unit-id (or --unit), --clear or --data; the flags take
// part in the clash check even when --data gives the body.
Result<api::UpdateMemberOrganizationalUnitParams> unitRequest(const Run& r) {
  // An empty --unit-id names no unit: it neither assigns one nor clashes with --clear.
  const bool unitGiven =
      (r.cmd.flagChanged("unit-id") || r.cmd.flagChanged("unit")) && !r.flags.unitID.empty();
  if (unitGiven && r.flags.clear) return Error("--unit-id and --clear are mutually exclusive");
  if (!r.flags.data.empty()) {
    auto body = parseDataFlag(r.flags.data);
    if (!body) return std::move(body).error();
    return decodeBody<api::UpdateMemberOrganizationalUnitParams>(*body);
  }
  if (!unitGiven && !r.flags.clear) {
    return Error("provide --unit-id <id> to assign a unit, or --clear to remove it");
  }
  api::UpdateMemberOrganizationalUnitParams request;
  if (unitGiven) request.OrganizationUnitID = r.flags.unitID;
  return request;
}

Status runMembersUpdateUnit(const Run& r) {
  auto request = unitRequest(r);
  if (!request) return std::move(request).error();
  // No unit ID goes out as no key, which removes the member's unit.
  const std::string unitID = request->OrganizationUnitID;
  return changeMember(r, std::move(request), &api::Client::UpdateMemberOrganizationalUnit,
                      "updating org unit",
                      unitID.empty() ? "org unit cleared" : "moved to unit " + unitID);
}

Status runMembersUpdateEmployment(const Run& r) {
  return changeMember(
      r,
      requestFrom<api::UpdateMemberEmploymentDetailsParams>(
          r, {fieldWithFlag("employee_identifier", "employee-id", stringField(r.flags.employeeID)),
              field("join_date", stringField(r.flags.joinDate)),
              field("leave_date", stringField(r.flags.leaveDate))}),
      &api::Client::UpdateMemberEmploymentDetails, "updating employment details",
      "employment details updated");
}

std::vector<bodyField> jobFields(const MembersFlags& f) {
  return {field("title", stringField(f.title)), field("start_date", stringField(f.startDate)),
          field("employment_type", stringField(f.employmentType)),
          field("job_profile_id", stringField(f.jobProfileID))};
}

bodyField memberJobIDField(const MembersFlags& f) {
  return fieldWithFlag("member_job_id", "member-job-id", stringField(f.memberJobID));
}

// update-job and remove-job name the job with --member-job-id unless --data
// gives the whole body.
Status requireMemberJobID(const Run& r) {
  if (r.flags.data.empty() && !r.cmd.flagChanged("member-job-id")) {
    return Error("--member-job-id is required");
  }
  return {};
}

Status runMembersAddJob(const Run& r) {
  return changeMember(r, requestFrom<api::AddMemberJobParams>(r, jobFields(r.flags)),
                      &api::Client::AddMemberJob, "adding job", "job added");
}

Status runMembersUpdateJob(const Run& r) {
  if (auto st = requireMemberJobID(r); !st) return st;
  auto fields = jobFields(r.flags);
  fields.insert(fields.begin(), memberJobIDField(r.flags));
  return changeMember(r, requestFrom<api::UpdateMemberJobParams>(r, fields),
                      &api::Client::UpdateMemberJob, "updating job", "job updated");
}

Status runMembersRemoveJob(const Run& r) {
  if (auto st = requireMemberJobID(r); !st) return st;
  return changeMember(r, requestFrom<api::RemoveMemberJobParams>(r, {memberJobIDField(r.flags)}),
                      &api::Client::RemoveMemberJob, "removing job", "job removed");
}

}  // namespace

// ---- org-unit filter ---------------------------------------------------------

MembersFilter parseMembersFilter(std::string_view filter) {
  // Operators after "field:", tried in this order. Unlike the server-side
  // filter grammar there is no "ilike=": such an entry stays a server filter.
  static constexpr std::pair<std::string_view, std::string_view> kOps[] = {
      {"not_in=", "not_in"}, {"in=", "in"}, {">=", ">="}, {"<=", "<="},
      {"!=", "!="},          {"==", "=="},  {">", ">"},   {"<", "<"},
  };
  MembersFilter out;
  if (const auto colon = filter.find(':'); colon != std::string_view::npos && colon > 0) {
    const std::string_view rest = filter.substr(colon + 1);
    for (const auto& [prefix, op] : kOps) {
      if (rest.starts_with(prefix)) {
        return {std::string(filter.substr(0, colon)), std::string(op),
                std::string(rest.substr(prefix.size())), true};
      }
    }
    return out;
  }
  if (const auto eq = filter.find('='); eq != std::string_view::npos && eq > 0) {
    return {std::string(filter.substr(0, eq)), "==", std::string(filter.substr(eq + 1)), true};
  }
  return out;
}

bool isMembersUnitIDFilterField(std::string_view field) {
  for (const auto name : kUnitFields) {
    if (field == name) return true;
  }
  return false;
}

Result<MembersUnitIDFilter> extractMembersUnitIDFilter(const std::vector<std::string>& filters,
                                                       std::string_view unitFlag) {
  MembersUnitIDFilter out;
  out.unitID = std::string(core::trimSpace(unitFlag));
  for (const auto& entry : filters) {
    const auto f = parseMembersFilter(entry);
    if (!f.recognised || !isMembersUnitIDFilterField(f.field)) {
      out.remaining.push_back(entry);
      continue;
    }
    if (f.op != "==") {
      return Error("members org-unit filters only support equality; use --unit-id <unit-id>");
    }
    const std::string value(core::trimSpace(f.value));
    if (value.empty()) return Error("members org-unit filter value cannot be blank");
    if (!out.unitID.empty() && out.unitID != value) {
      return Error(fmt::format("conflicting org-unit filters: {} and {}", core::quote(out.unitID),
                               core::quote(value)));
    }
    out.unitID = value;
  }
  return out;
}

bool memberInOrgUnit(const identity::Member& member, std::string_view unitID) {
  return member.OrganizationUnit && member.OrganizationUnit->ID == unitID;
}

std::string memberLabel(const api::Member& member, std::string_view fallback) {
  identity::Member converted;
  if (!transcode(member, converted)) return std::string(fallback);
  return namedLabel(converted).value_or(std::string(fallback));
}

// ---- the command group ---------------------------------------------------------

std::unique_ptr<cli::Command> newMembersCommand(Runtime& rt) {
  auto group = std::make_unique<cli::Command>("members", "Manage organization members");
  // The flag values live as long as the group's commands, which share them.
  auto flags = std::make_shared<MembersFlags>();
  MembersFlags& f = *flags;
  group->run = [](cli::Command& cmd, const cli::Args&) -> Status {
    printMembersHelp(cmd.io());
    return {};
  };
  cli::setGroupHelpPage(*group, [](cli::Command& cmd) { printMembersHelp(cmd.io()); });

  using RunFn = Status (*)(const Run&);
  // The argument counts come with the command definitions set at start-up.
  const auto add = [&](std::string use, std::string shortText, std::string_view longText,
                       RunFn fn) -> cli::Command& {
    auto cmd = std::make_unique<cli::Command>(std::move(use), std::move(shortText));
    cmd->longText = std::string(longText);
    if (fn != nullptr) {
      cmd->run = [&rt, flags, fn](cli::Command& c, const cli::Args& a) -> Status {
        auto target = requireOrgClient(rt);
        if (!target) return std::move(target).error();
        return fn(Run{rt, *flags, c, a, target->organizationID, *target->client});
      };
    }
    return *group->addCommand(std::move(cmd));
  };
  constexpr std::string_view kDataUsage = "JSON request body (alternative to field flags)";

  auto& list =
      add("list", "List members in the active organization", members_help::kList, runMembersList);
  list.flags().addString("unit-id", "", "only show members in this org unit ID", &f.unitID);
  list.flags().addString("unit", "", "alias for --unit-id", &f.unitID);

  add("get <member-id>", "Get a specific member", members_help::kGet, runMembersGet);
  add("get-for-account <account-id>", "Get the member record for an account",
      members_help::kGetForAccount, runMembersGetForAccount);

  auto& create = add("create", "Create a new member", members_help::kCreate, runMembersCreate);
  create.flags().addString("account-id", "", "account ID to create a membership for", &f.accountID);
  create.flags().addStringList(
      "role", {}, "role to assign (repeatable: --role member --role manager)", &f.roles);
  create.flags().addString("manager-member-id", "", "member ID of this person's manager",
                           &f.managerMemberID);
  create.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& status = add("update-status <member-id>", "Update member status",
                     members_help::kUpdateStatus, runMembersUpdateStatus);
  status.flags().addInt("status", -1, "new status: 0 (Active) or 1 (Disabled)", &f.status);
  status.flags().addString("data", "", std::string(kDataUsage), &f.data);

  add("disable <member-id>", "Disable a member", members_help::kDisable,
      [](const Run& r) { return runMembersSetStatus(r, "{\"status\": 1}"); });
  add("enable <member-id>", "Enable a disabled member", members_help::kEnable,
      [](const Run& r) { return runMembersSetStatus(r, "{\"status\": 0}"); });

  auto& roles = add("update-roles <member-id>", "Update member roles", members_help::kUpdateRoles,
                    runMembersUpdateRoles);
  roles.flags().addStringList(
      "role", {}, "role to assign (repeatable: --role manager --role people operations)", &f.roles);
  roles.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& manager = add("update-manager <member-id>", "Update member's manager",
                      members_help::kUpdateManager, runMembersUpdateManager);
  manager.flags().addString("manager-member-id", "", "member ID of the new manager",
                            &f.managerMemberID);
  manager.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& unit = add("update-unit <member-id>", "Set or clear a member's org unit",
                   members_help::kUpdateUnit, runMembersUpdateUnit);
  unit.flags().addString("unit-id", "", "org unit ID to assign (omit or use --clear to remove)",
                         &f.unitID);
  unit.flags().addString("unit", "", "alias for --unit-id", &f.unitID);
  unit.flags().addBool("clear", false, "remove the member's org unit assignment", &f.clear);
  unit.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& employment = add("update-employment <member-id>", "Update a member's employment details",
                         members_help::kUpdateEmployment, runMembersUpdateEmployment);
  employment.flags().addString("employee-id", "", "employer-assigned employee identifier",
                               &f.employeeID);
  employment.flags().addString("join-date", "", "join date (YYYY-MM-DD)", &f.joinDate);
  employment.flags().addString("leave-date", "", "leave date (YYYY-MM-DD)", &f.leaveDate);
  employment.flags().addString("data", "", std::string(kDataUsage), &f.data);

  const auto jobFlags = [&](cli::Command& cmd) {
    cmd.flags().addString("title", "", "job title", &f.title);
    cmd.flags().addString("start-date", "", "start date (YYYY-MM-DD)", &f.startDate);
    cmd.flags().addString("employment-type", "",
                          "employment type (e.g. full_time, part_time, contractor)",
                          &f.employmentType);
    cmd.flags().addString("job-profile-id", "", "job profile ID to link", &f.jobProfileID);
  };
  auto& addJob = add("add-job <member-id>", "Add a job to a member's job history",
                     members_help::kAddJob, runMembersAddJob);
  jobFlags(addJob);
  addJob.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& updateJob = add("update-job <member-id>", "Update a job in a member's job history",
                        members_help::kUpdateJob, runMembersUpdateJob);
  updateJob.flags().addString("member-job-id", "", "ID of the job to update", &f.memberJobID);
  jobFlags(updateJob);
  updateJob.flags().addString("data", "", std::string(kDataUsage), &f.data);

  auto& removeJob = add("remove-job <member-id>", "Remove a job from a member's job history",
                        members_help::kRemoveJob, runMembersRemoveJob);
  removeJob.flags().addString("member-job-id", "", "ID of the job to remove", &f.memberJobID);
  removeJob.flags().addString("data", "", std::string(kDataUsage), &f.data);

  add("reporting-line <member-id>", "Show reporting line for a member",
      members_help::kReportingLine, runMembersReportingLine);

  // The rich views take their place here; their run functions come with the
  // show views, so until then these two are listed nowhere and do nothing.
  add("show <member-id>", "Rich member profile with related data", "", nullptr);
  add("show-reporting-lines [root-member-id]", "Tree view of the reporting structure", "", nullptr);
  return group;
}

}  // namespace kt::cmd
