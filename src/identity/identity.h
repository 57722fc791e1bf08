#pragma once
// The identity model: who is signed in (MeResponse from the session endpoint)
// and the people records that commands print. These are display records: their
// JSON keys, key order and omission rules are what --output json shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/entities.h"
#include "core/json_record.h"
#include "core/result.h"
#include "identity/labels.h"

namespace kt::http {
class SessionClient;
}

namespace kt::identity {

namespace json = core::json;

// A number the platform may also send as a string holding a number.
using StringFloat = api::StringFloat;

// A job level: read leniently, as a number or a text holding a number; any other
// value (an empty text, a name) leaves no level. Written as a number.
struct JobLevel {
  std::optional<double> value;
  static void readJSON(const json::Node& v, JobLevel& out, json::ReadContext& ctx);
  static void writeJSON(const JobLevel& l, json::Sink& w);
  static bool isEmptyJSON(const JobLevel& l) { return !l.value; }
  friend bool operator==(const JobLevel&, const JobLevel&) = default;
};

struct Account {
  std::string ID;
  std::string FullName;
  std::string PreferredName;
  std::string Email;
  std::string Pronouns;
  std::string ConfirmedAt;
  std::string AvatarURL;
  std::int64_t Kind = 0;  // 0 real, 1 sandbox
  std::string InsertedAt;
  std::string UpdatedAt;
  static const json::Fields& jsonFields();

  std::string KindLabel() const { return AccountKindLabel(Kind); }
};

// The organization summary inside a membership.
struct Organization {
  std::string ID;
  std::string Name;
  std::int64_t Purpose = 0;  // 0 production, 1 sandbox
  static const json::Fields& jsonFields();

  std::string PurposeLabel() const { return OrganizationPurposeLabel(Purpose); }
};

struct OrgUnit {
  std::string ID;
  std::string Name;
  std::string Path;
  static const json::Fields& jsonFields();
};

struct JobProfile {
  std::string Title;
  std::string Group;
  std::string Family;
  JobLevel Level;
  std::string LevelName;
  std::string Grade;
  static const json::Fields& jsonFields();
};

struct MemberJob {
  std::string ID;
  std::string Title;
  std::string EmploymentType;
  std::string StartDate;
  std::optional<identity::JobProfile> JobProfile;
  static const json::Fields& jsonFields();
};

// The membership of one account in one organization.
struct Member {
  std::string ID;
  std::int64_t Status = 0;  // 0 active, 1 disabled
  std::optional<std::vector<std::string>> Roles;
  std::string OrganizationID;
  identity::Organization Organization;
  std::optional<identity::Account> Account;
  std::optional<identity::JobProfile> JobProfile;
  std::string ManagerMemberID;
  std::shared_ptr<Member> Manager;
  std::string JoinDate;
  std::string LeaveDate;
  std::string EmployeeIdentifier;
  std::optional<OrgUnit> OrganizationUnit;
  std::vector<MemberJob> Jobs;
  static const json::Fields& jsonFields();

  // The job with the latest start date (the first of equal ones), or nothing.
  std::optional<MemberJob> CurrentJob() const;
  // Texts for display; "-" when there is nothing to show.
  std::string JobTitle() const;
  std::string AccountName() const;
  std::string ManagerName() const;
  std::string OrgUnitName() const;
  std::string RolesLabel() const;
  std::string StatusLabel() const { return MemberStatusLabel(Status); }
};

// The member being impersonated.
struct ImpersonationState {
  identity::Member Member;
  identity::Account Account;
  static const json::Fields& jsonFields();
};

// Who is signed in: the account, all of its memberships and the impersonation
// in force.
struct MeResponse {
  identity::Account Account;
  std::optional<std::vector<identity::Member>> Members;
  std::optional<ImpersonationState> Impersonation;
  static const json::Fields& jsonFields();

  // The memberships, empty when none were sent.
  const std::vector<identity::Member>& memberships() const;
  // The first membership of the organization, or nullptr.
  const identity::Member* FindMembership(std::string_view organizationID) const;
  // The impersonated member when it belongs to the organization, else FindMembership.
  const identity::Member* MembershipForOrganization(std::string_view organizationID) const;
};

// Staff of the platform: the account's e-mail, trimmed and lower-cased, ends
// with "@" and the staff domain. False for no response.
bool IsSuperAdmin(const MeResponse* me);

// True when the member's organization_id or organization.id is exactly the ID.
bool memberMatchesOrg(const Member& member, std::string_view organizationID);
// organization.id when set, else organization_id.
std::string memberOrganizationID(const Member& member);

// A role name in canonical form ("People-Operations" → "people_operations").
std::string CanonicalRole(std::string_view name);
// Each name through CanonicalRole; empty or absent gives absent.
std::optional<std::vector<std::string>> CanonicalRoles(
    const std::optional<std::vector<std::string>>& names);

// Fetches the caller's identity from the session endpoint.
Result<MeResponse> FetchMe(http::SessionClient& client);

}  // namespace kt::identity
