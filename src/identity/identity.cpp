/*
 * Implements the identity records: JSON field tables that fix each record's keys, key order and
 * omission rules, Member display helpers that fall back to "-", role-name canonicalization,
 * membership lookup by organization, and the fetch of the signed-in identity. FetchMe fills a
 * MeResponse from the session endpoint, decoding each data field on its own.
 * MembershipForOrganization then prefers the impersonated member over the account's own
 * memberships. Role labels pass through CanonicalRoles, which maps each name with CanonicalRole.
 */
#include "identity/identity.h"

#include <utf8proc.h>

#include <cmath>
#include <cstdlib>

#include "core/build_config.h"
#include "core/text.h"
#include "core/utf8.h"
#include "http/session.h"

namespace kt::identity {
namespace {

// Lowercases by code point through utf8proc, so non-ASCII letters fold as well; byte runs that do
// not decode as UTF-8 are copied through unchanged.
std::string toLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto d = core::decodeRune(s, i);
    if (!d.valid) {
      out.append(s.substr(i, d.size));
    } else {
      core::appendRune(
          out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(d.rune))));
    }
    i += d.size;
  }
  return out;
}

// Decodes one raw JSON fragment taken from the response data, so FetchMe can parse and report each
// field separately.
template <class T>
Status decodeRaw(const json::Raw& raw, T& out) {
  return json::decode(raw.text, out);
}

}  // namespace

// Accepts a JSON number or a numeric string. The level stays unset for any other type, an empty
// string, leading whitespace, trailing characters or a non-finite result. Example: "3.5" gives
// 3.5, while " 3", "3x" and "inf" give none.
void JobLevel::readJSON(const json::Node& v, JobLevel& out, json::ReadContext&) {
  // Cleared first so that every early return leaves the level unset rather than keeping an earlier
  // value.
  out.value.reset();
  double d = 0;
  if (v.isNumber()) {
    d = v.asNumber().toDouble();
  } else if (v.isString()) {
    const std::string s(v.asString());
    if (s.empty()) return;
    char* end = nullptr;
    d = std::strtod(s.c_str(), &end);
    // strtod skips leading whitespace on its own, so the front-character check is what rejects "
    // 3".
    if (end != s.c_str() + s.size() || std::isspace(static_cast<unsigned char>(s.front()))) return;
  } else {
    return;
  }
  if (std::isfinite(d)) out.value = d;
}

void JobLevel::writeJSON(const JobLevel& l, json::Sink& w) {
  // An unset level is written as JSON null, not omitted.
  if (!l.value) return w.null();
  w.number(*l.value);
}

const json::Fields& Account::jsonFields() {
  // Keys are written in this order; keys marked omitEmpty are left out when their member is empty.
  static const json::Fields f =
      json::fields(json::field<&Account::ID>("id"), json::field<&Account::FullName>("full_name"),
                   json::field<&Account::PreferredName>("preferred_name", json::omitEmpty),
                   json::field<&Account::Email>("email"),
                   json::field<&Account::Pronouns>("pronouns", json::omitEmpty),
                   json::field<&Account::ConfirmedAt>("confirmed_at", json::omitEmpty),
                   json::field<&Account::AvatarURL>("avatar_url", json::omitEmpty),
                   json::field<&Account::Kind>("kind", json::omitEmpty),
                   json::field<&Account::InsertedAt>("inserted_at", json::omitEmpty),
                   json::field<&Account::UpdatedAt>("updated_at", json::omitEmpty));
  return f;
}

const json::Fields& Organization::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&Organization::ID>("id"), json::field<&Organization::Name>("name"),
                   json::field<&Organization::Purpose>("purpose"));
  return f;
}

const json::Fields& OrgUnit::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&OrgUnit::ID>("id"), json::field<&OrgUnit::Name>("name"),
                   json::field<&OrgUnit::Path>("path", json::omitEmpty));
  return f;
}

const json::Fields& JobProfile::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&JobProfile::Title>("title"),
                   json::field<&JobProfile::Group>("group", json::omitEmpty),
                   json::field<&JobProfile::Family>("family", json::omitEmpty),
                   json::field<&JobProfile::Level>("level", json::omitEmpty),
                   json::field<&JobProfile::LevelName>("level_name", json::omitEmpty),
                   json::field<&JobProfile::Grade>("grade", json::omitEmpty));
  return f;
}

const json::Fields& MemberJob::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&MemberJob::ID>("id"), json::field<&MemberJob::Title>("title"),
                   json::field<&MemberJob::EmploymentType>("employment_type", json::omitEmpty),
                   json::field<&MemberJob::StartDate>("start_date", json::omitEmpty),
                   json::field<&MemberJob::JobProfile>("job_profile", json::omitEmpty));
  return f;
}

const json::Fields& Member::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&Member::ID>("id"), json::field<&Member::Status>("status"),
                   json::field<&Member::Roles>("roles"),
                   json::field<&Member::OrganizationID>("organization_id", json::omitEmpty),
                   json::field<&Member::Organization>("organization"),
                   json::field<&Member::Account>("account", json::omitEmpty),
                   json::field<&Member::JobProfile>("job_profile", json::omitEmpty),
                   json::field<&Member::ManagerMemberID>("manager_member_id", json::omitEmpty),
                   json::field<&Member::Manager>("manager", json::omitEmpty),
                   json::field<&Member::JoinDate>("join_date", json::omitEmpty),
                   json::field<&Member::LeaveDate>("leave_date", json::omitEmpty),
                   json::field<&Member::EmployeeIdentifier>("employee_identifier", json::omitEmpty),
                   json::field<&Member::OrganizationUnit>("organization_unit", json::omitEmpty),
                   json::field<&Member::Jobs>("jobs", json::omitEmpty));
  return f;
}

const json::Fields& ImpersonationState::jsonFields() {
  static const json::Fields f = json::fields(json::field<&ImpersonationState::Member>("member"),
                                             json::field<&ImpersonationState::Account>("account"));
  return f;
}

const json::Fields& MeResponse::jsonFields() {
  static const json::Fields f = json::fields(
      json::field<&MeResponse::Account>("account"), json::field<&MeResponse::Members>("members"),
      json::field<&MeResponse::Impersonation>("impersonation"));
  return f;
}

// Picks the job with the greatest StartDate by plain string comparison, so dates must sort as
// text. On a tie the earlier job in the list is kept, because only a strictly greater date
// replaces it.
std::optional<MemberJob> Member::CurrentJob() const {
  if (Jobs.empty()) return std::nullopt;
  const MemberJob* best = &Jobs.front();
  for (const auto& job : Jobs) {
    if (job.StartDate > best->StartDate) best = &job;
  }
  return *best;
}

// Tries the member's profile title, then the current job's profile title, then that job's own
// title, and gives "-" when all are empty.
std::string Member::JobTitle() const {
  if (JobProfile && !JobProfile->Title.empty()) return JobProfile->Title;
  if (auto job = CurrentJob()) {
    if (job->JobProfile && !job->JobProfile->Title.empty()) return job->JobProfile->Title;
    if (!job->Title.empty()) return job->Title;
  }
  return "-";
}

std::string Member::AccountName() const {
  if (Account && !Account->FullName.empty()) return Account->FullName;
  return "-";
}

// Shows the manager's member ID when no manager name is loaded.
std::string Member::ManagerName() const {
  if (Manager && Manager->Account && !Manager->Account->FullName.empty()) {
    return Manager->Account->FullName;
  }
  if (!ManagerMemberID.empty()) return ManagerMemberID;
  return "-";
}

std::string Member::OrgUnitName() const {
  if (OrganizationUnit && !OrganizationUnit->Name.empty()) return OrganizationUnit->Name;
  return "-";
}

// Joins the canonical role names with ", "; "-" when roles are absent or empty.
std::string Member::RolesLabel() const {
  const auto roles = CanonicalRoles(Roles);
  if (!roles) return "-";
  std::string out;
  for (std::size_t i = 0; i < roles->size(); ++i) {
    if (i > 0) out += ", ";
    out += (*roles)[i];
  }
  return out;
}

const std::vector<Member>& MeResponse::memberships() const {
  // A static empty vector lets an absent member list read as empty while the returned reference
  // stays valid.
  static const std::vector<Member> kNone;
  return Members ? *Members : kNone;
}

const Member* MeResponse::FindMembership(std::string_view organizationID) const {
  for (const auto& m : memberships()) {
    if (memberMatchesOrg(m, organizationID)) return &m;
  }
  return nullptr;
}

// An impersonated member for the organization wins over the account's own membership.
const Member* MeResponse::MembershipForOrganization(std::string_view organizationID) const {
  if (Impersonation && memberMatchesOrg(Impersonation->Member, organizationID)) {
    return &Impersonation->Member;
  }
  return FindMembership(organizationID);
}

// True when the trimmed, lowercased account e-mail ends with "@" followed by the build's staff
// domain; a null response is never a super admin.
bool IsSuperAdmin(const MeResponse* me) {
  if (me == nullptr) return false;
  const std::string email = toLower(core::trimSpace(me->Account.Email));
  const std::string suffix = std::string("@") + build::kStaffEmailDomain;
  return email.ends_with(suffix);
}

// Either the flat organization ID or the nested organization's ID may match; an empty
// organizationID matches a member whose flat or nested ID is empty.
bool memberMatchesOrg(const Member& member, std::string_view organizationID) {
  return member.OrganizationID == organizationID || member.Organization.ID == organizationID;
}

// Prefers the nested organization's ID and falls back to the flat one.
std::string memberOrganizationID(const Member& member) {
  return member.Organization.ID.empty() ? member.OrganizationID : member.Organization.ID;
}

// Lowercases and trims the name, splits it on spaces, hyphens and underscores while dropping empty
// runs, and joins the words with '_'. The underscore-free form is then compared with the known
// roles. Example: "People-Ops" gives "people_ops", compacted to "peopleops", returning
// "people_operations"; "Team  Lead" gives "team_lead".
std::string CanonicalRole(std::string_view name) {
  const std::string lowered = toLower(name);
  const std::string_view trimmed = core::trimSpace(lowered);
  if (trimmed.empty()) return "";
  std::string joined;
  std::string word;
  auto flush = [&] {
    if (word.empty()) return;
    if (!joined.empty()) joined += '_';
    joined += word;
    word.clear();
  };
  for (char c : trimmed) {
    if (c == ' ' || c == '-' || c == '_') {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  std::string compact;
  for (char c : joined) {
    if (c != '_') compact += c;
  }
  // Comparing the compact form lets "Member", "mem ber" and "system-administrator" all reach a
  // known role.
  if (compact == "member") return "member";
  if (compact == "manager") return "manager";
  if (compact == "peopleops" || compact == "peopleoperation" || compact == "peopleoperations") {
    return "people_operations";
  }
  if (compact == "systemadministrator") return "system_administrator";
  // A name made only of separators, such as "--", leaves joined empty and is returned as the
  // trimmed text.
  return joined.empty() ? std::string(trimmed) : joined;
}

std::optional<std::vector<std::string>> CanonicalRoles(
    const std::optional<std::vector<std::string>>& names) {
  // An absent or empty list yields nullopt, which RolesLabel shows as "-"; otherwise there is one
  // canonical name per input, with duplicates kept.
  if (!names || names->empty()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(names->size());
  for (const auto& n : *names) out.push_back(CanonicalRole(n));
  return out;
}

// Each data field is decoded only when the response has it; a missing field keeps its default. A
// parse failure returns an error naming that field, so no partly decoded response is returned.
Result<MeResponse> FetchMe(http::SessionClient& client) {
  auto resp = client.Get("/api/session/");
  if (!resp) return wrap("fetching identity", std::move(resp).error());
  MeResponse me;
  if (auto raw = resp->DataField("account")) {
    if (auto st = decodeRaw(*raw, me.Account); !st)
      return wrap("parsing account", std::move(st).error());
  }
  if (auto raw = resp->DataField("members")) {
    std::optional<std::vector<Member>> members;
    if (auto st = decodeRaw(*raw, members); !st)
      return wrap("parsing members", std::move(st).error());
    me.Members = std::move(members);
  }
  // A literal null impersonation is treated as absent, leaving Impersonation unset.
  if (auto raw = resp->DataField("impersonation"); raw && raw->text != "null") {
    ImpersonationState state;
    if (auto st = decodeRaw(*raw, state); !st) {
      return wrap("parsing impersonation", std::move(st).error());
    }
    me.Impersonation = std::move(state);
  }
  return me;
}

}  // namespace kt::identity
