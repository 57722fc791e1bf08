#pragma once
// The answers and paths that the hostile-server tests share: a session with
// one organization, the operations behind members list and members get, and
// the pages of a list.
#include <string>

namespace kt::testing {

inline constexpr char kOneOrgSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";
inline constexpr char kListMembersPath[] = "/api/v1/o/org-1/organizations/list-members";
inline constexpr char kGetMemberPath[] = "/api/v1/o/org-1/organizations/get-member";

// Page `page` of a list of `pages` pages, one member on each: member m<page>,
// "Member <page>".
inline std::string membersPage(int page, int pages) {
  const std::string next = page < pages ? R"(,"page_next":)" + std::to_string(page + 1) : "";
  return R"({"data":[{"id":"m)" + std::to_string(page) + R"(","status":0,"roles":[],)" +
         R"("account":{"id":"a)" + std::to_string(page) + R"(","full_name":"Member )" +
         std::to_string(page) + R"("}}],"pagination":{"page":)" + std::to_string(page) +
         R"(,"page_size":100,"page_count":)" + std::to_string(pages) + next + R"(,"item_count":)" +
         std::to_string(pages) + "}}";
}

}  // namespace kt::testing
