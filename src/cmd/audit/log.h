#pragma once
// What the audit commands share: the filters their flags add, the names of
// the accounts that acted, the footer note of a capped list and the printing
// of the stored payloads.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"
#include "cmd/kit/subcommand.h"
#include "core/json_record.h"
#include "output/io.h"

namespace kt::cmd::audit {

// Appends the filter record field/op/value. The audit flags become filter
// records directly, never filter texts, so a value holding ":" or "=" is sent
// exactly as given.
void appendFilter(std::vector<api::Filter>& filters, std::string field, std::string op,
                  std::string value);

// Exactly ten bytes: four digits, "-", two digits, "-", two digits. Month and
// day are not checked.
bool isBareDate(std::string_view text);
// A bare date from the start or to the end of its day; any other text as it is.
std::string auditDayStart(std::string_view text);
std::string auditDayEnd(std::string_view text);

// The narrowing flags that list and events share, as given.
struct AuditNarrowing {
  std::string accountID;
  std::string since;
  std::string until;
};

// The filters after the global --filter values: the command's extra filters,
// then account_id == --account-id, event_timestamp >= --since and
// event_timestamp <= --until, each only when its trimmed value is not empty.
std::vector<api::Filter> auditFilters(std::vector<api::Filter> extra,
                                      const AuditNarrowing& narrowing);

// The list parameters of list and events: --sort and the global --filter
// values, then auditFilters.
api::ListParams auditListParams(const RunContext& r, std::vector<api::Filter> extra);

// Account ID → full name of the organization's members, disabled ones
// included; empty when the members cannot be fetched.
using AuditActorNames = std::map<std::string, std::string>;
AuditActorNames auditActorNames(const RunContext& r);

// "system" for no account, else the account's name, else its ID.
std::string auditActor(const AuditActorNames& names, std::string_view accountID);

// "" when the list was not capped, else " — capped at --limit %d, more exist".
std::string auditCapNote(bool capped, std::int64_t limit);

// An empty line, the section title and the payload as indented JSON with sorted
// keys, every line indented by two blanks; nothing for an absent or empty
// payload, or one that has no JSON form.
void printAuditPayload(const output::IO& io, std::string_view title,
                       const std::optional<core::json::Object>& payload);

}  // namespace kt::cmd::audit
