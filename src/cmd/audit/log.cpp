/*
 * Turns the audit commands' narrowing flags into filter records, maps acting account IDs to member
 * names, and prints the cap note and stored payloads. auditListParams starts from the base list
 * parameters and appends auditFilters. auditFilters trims each flag, widens a bare date to a whole
 * day and adds one record for each flag that is not empty. auditActorNames fetches every member
 * page once, so auditActor can look up names without more requests.
 */
#include "cmd/audit/log.h"

#include <fmt/format.h>

#include "api/client.h"
#include "cmd/audit/flags.h"
#include "cmd/kit/shapes.h"
#include "core/text.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd::audit {

void appendFilter(std::vector<api::Filter>& filters, std::string field, std::string op,
                  std::string value) {
  filters.push_back({.Field = std::move(field),
                     .Op = std::move(op),
                     .Value = core::json::Value(std::move(value))});
}

bool isBareDate(std::string_view text) {
  if (text.size() != 10) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    // Positions 4 and 7 must be '-' and every other position a digit. A text with a time part
    // fails on its length and passes through the two day functions below unchanged.
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::string auditDayStart(std::string_view text) {
  // Since "since" widens to T00:00:00 and "until" to T23:59:59, giving both flags the same bare
  // date selects that whole day under the >= and <= filters.
  return isBareDate(text) ? std::string(text) + "T00:00:00" : std::string(text);
}

std::string auditDayEnd(std::string_view text) {
  return isBareDate(text) ? std::string(text) + "T23:59:59" : std::string(text);
}

std::vector<api::Filter> auditFilters(std::vector<api::Filter> extra,
                                      const AuditNarrowing& narrowing) {
  std::vector<api::Filter> filters = std::move(extra);
  if (auto account = core::trimSpace(narrowing.accountID); !account.empty()) {
    appendFilter(filters, "account_id", "==", std::string(account));
  }
  if (auto since = core::trimSpace(narrowing.since); !since.empty()) {
    appendFilter(filters, "event_timestamp", ">=", auditDayStart(since));
  }
  if (auto until = core::trimSpace(narrowing.until); !until.empty()) {
    appendFilter(filters, "event_timestamp", "<=", auditDayEnd(until));
  }
  return filters;
}

api::ListParams auditListParams(const RunContext& r, std::vector<api::Filter> extra) {
  api::ListParams params = listParams(r);
  // The command's records go after the base filters. The request therefore carries the global
  // --filter values first, then the extras, then the narrowing flags.
  auto own = auditFilters(
      std::move(extra),
      {.accountID = r.value(kAccountID), .since = r.value(kSince), .until = r.value(kUntil)});
  params.Filters.insert(params.Filters.end(), std::make_move_iterator(own.begin()),
                        std::make_move_iterator(own.end()));
  return params;
}

AuditActorNames auditActorNames(const RunContext& r) {
  api::ListMembersParams request;
  request.IncludeDisabled = true;
  auto members =
      collectAll(pagesOf(request, inOrg(r, &api::Client::ListMembers)), request.ListParams);
  AuditActorNames names;
  // Without the member list every actor shows as its account ID.
  if (!members) return names;
  for (const auto& m : *members) {
    // auditActor prints the ID of a member that has no account or an empty full name. If an
    // account ID appears twice, the later member's name wins.
    if (m.Account && !m.Account->FullName.empty()) names[m.AccountID] = m.Account->FullName;
  }
  return names;
}

std::string auditActor(const AuditActorNames& names, std::string_view accountID) {
  if (accountID.empty()) return "system";
  if (auto it = names.find(std::string(accountID)); it != names.end()) return it->second;
  return std::string(accountID);
}

std::string auditCapNote(bool capped, std::int64_t limit) {
  if (!capped) return "";
  return fmt::format(" — capped at --limit {}, more exist", limit);
}

void printAuditPayload(const output::IO& io, std::string_view title,
                       const std::optional<core::json::Object>& payload) {
  if (!payload || payload->empty()) return;
  auto text = core::json::encode(*payload, true);
  if (!text) return;
  // Indentation comes from the two starting blanks plus two blanks after each '\n'. An encoding of
  // three lines therefore comes out as three lines, each with two more leading blanks.
  std::string indented = "  ";
  for (char c : *text) {
    indented += c;
    if (c == '\n') indented += "  ";
  }
  indented += '\n';
  io.writeOut("\n");
  output::Section(io, title);
  // The payload is data: escapes are already JSON text, but characters such
  // as C1 controls stand in it as they came.
  io.writeOut(output::sanitize(indented));
}

}  // namespace kt::cmd::audit
