#pragma once
// The answers and paths that the hostile-server tests share: a session with
// one organization, and the operations behind members list and members get.
namespace kt::testing {

inline constexpr char kOneOrgSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";
inline constexpr char kListMembersPath[] = "/api/v1/o/org-1/organizations/list-members";
inline constexpr char kGetMemberPath[] = "/api/v1/o/org-1/organizations/get-member";

}  // namespace kt::testing
