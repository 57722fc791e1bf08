#pragma once
// Pieces of the end-to-end tests of commands that read one organization: a
// session with one membership in org-1, the paths of its operations, answers
// paged by the requested page and the key/value lines the views print.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/json_value.h"
#include "support/expected_text.h"
#include "support/fake_platform.h"

namespace kt::testing {

// The session answer of Morgan Me, whose one membership is m-me in org-1.
inline constexpr char kOrgSession[] = R"({"data":{
  "account":{"id":"a-me","email":"me@example.com","full_name":"Morgan Me"},
  "members":[{"id":"m-me","organization_id":"org-1",
              "organization":{"id":"org-1","name":"Acme","purpose":0},"roles":["member"]}],
  "impersonation":null}})";

// "/api/v1/o/org-1/<area>/<operation>".
inline std::string orgPath(std::string_view area, std::string_view operation) {
  return fmt::format("/api/v1/o/org-1/{}/{}", area, operation);
}

// Answers a list request with the page its body asks for (page 1 when it asks
// for none): each entry of pages is the JSON list of one page, and every page
// but the last announces the next.
inline Reply pagedReply(const RecordedRequest& request, const std::vector<std::string>& pages) {
  std::size_t page = 1;
  if (auto body = core::json::parse(request.body); body && body->isObject()) {
    if (const auto* p = body->get("page"); p != nullptr && p->isNumber()) {
      page = static_cast<std::size_t>(p->asNumber().toDouble());
    }
  }
  if (page < 1 || page > pages.size()) return Reply::json(R"({"data":[]})");
  std::string next = page < pages.size() ? fmt::format(R"(,"page_next":{})", page + 1) : "";
  return Reply::json(
      fmt::format(R"({{"data":{},"pagination":{{"page":{}{}}}}})", pages[page - 1], page, next));
}

// The bodies of the requests to one path, in order.
inline std::vector<std::string> bodiesTo(const FakePlatform& platform, std::string_view path) {
  std::vector<std::string> out;
  for (const auto& r : platform.requests()) {
    if (r.path == path) out.push_back(r.body);
  }
  return out;
}

}  // namespace kt::testing
