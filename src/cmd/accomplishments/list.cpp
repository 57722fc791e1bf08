// kt accomplishments list, with its member filter.
#include <fmt/format.h>

#include <utility>

#include "api/client.h"
#include "cmd/accomplishments/accomplishments.h"
#include "cmd/accomplishments/subcommands.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "core/quote.h"
#include "core/text.h"

namespace kt::cmd {

// Splits the --filter entries in one pass. An entry that starts with either prefix is taken out,
// and its trimmed value becomes memberID. Every other entry is passed through to remaining, in its
// original order. A blank value is an error, and so are two different values. Repeating the same
// value is accepted. For example, {"member_id=abc", "title=x", "member_id:== abc"} gives memberID
// "abc" and remaining {"title=x"}.
Result<AccMemberIDFilter> extractMemberIDFilter(const std::vector<std::string>& filters) {
  // The two spellings of an equality filter on the member, matched exactly.
  static constexpr std::string_view kPrefixes[] = {"member_id=", "member_id:=="};
  AccMemberIDFilter out;
  for (const auto& entry : filters) {
    std::string_view prefix;
    // The two prefixes differ at their tenth character ('=' against ':'), so at most one can
    // match. The loop stops at the first match.
    for (const auto p : kPrefixes) {
      if (std::string_view(entry).starts_with(p)) {
        prefix = p;
        break;
      }
    }
    // No prefix matched, so the entry is kept untouched for the generic list parameters.
    if (prefix.empty()) {
      out.remaining.push_back(entry);
      continue;
    }
    // The value is trimmed before the blank check, so "member_id=   " counts as blank rather than
    // as a member ID made of spaces.
    const std::string value(core::trimSpace(std::string_view(entry).substr(prefix.size())));
    if (value.empty()) {
      return Error(fmt::format("invalid --filter {}...: member_id cannot be blank", prefix));
    }
    // An empty memberID can only mean that no filter has been seen yet, because blank values are
    // rejected above.
    if (!out.memberID.empty() && out.memberID != value) {
      return Error(fmt::format("conflicting member_id filters: {} and {}",
                               core::quote(out.memberID), core::quote(value)));
    }
    out.memberID = value;
  }
  return out;
}

namespace accomplishments {
namespace {

constexpr std::string_view kListLong =
    R"(List the accomplishment entries of a member: your own unless a member ID is
given. The platform returns them newest first (inserted_at descending) unless
--sort says otherwise.

FILTERS
       --filter category=<category>
          Entries of one category (create, execute, lead, learn, maintain,
          plan, research, share, support).

       --filter title=<title>
          Entries with this title.

       --filter entry_date=<YYYY-MM-DD>
          Entries of one day.

       --filter entry_date_from=<YYYY-MM-DD>
          Entries on or after a date.

       --filter entry_date_to=<YYYY-MM-DD>
          Entries on or before a date.

SORTING
       --sort entry_date      oldest work first
       --sort -entry_date     newest work first

       --after, --start-date and --end-date are not supported on list; use the
       entry_date_from and entry_date_to filters.

EXAMPLES
       Your recent work:

          kt accomplishments list --sort -entry_date

       Another member's entries in a review window:

          kt accomplishments list <member-id> --filter entry_date_from=2026-01-01 --filter entry_date_to=2026-03-31)";

// The member whose entries are listed: the --filter member when there is one
// (the argument may repeat it, not contradict it), else the argument or the
// caller's own member.
Result<std::string> listedMember(RunContext& r, const AccMemberIDFilter& filter) {
  // The positional-or-own resolution is always computed, but its result is used only when no
  // member filter was given.
  auto resolved = requireMemberID(r.rt, r.org, r.args);
  if (filter.memberID.empty()) return resolved;
  // An empty argument passes, and so does an argument that equals the filter member. Only a
  // different argument is refused.
  if (!r.arg().empty() && r.arg() != filter.memberID) {
    return Error(fmt::format("member_id filter {} conflicts with positional member-id {}",
                             core::quote(filter.memberID), core::quote(r.arg())));
  }
  return filter.memberID;
}

Status runAccList(RunContext& r) {
  // Both errors below are returned before any request is built, so a bad filter or a conflicting
  // member never reaches the API.
  auto filter = extractMemberIDFilter(r.rt.filterFlags);
  if (!filter) return std::move(filter).error();
  auto member = listedMember(r, *filter);
  if (!member) return std::move(member).error();

  api::ListEntriesForMemberParams request;
  // Only the filters left after extraction go into the generic parameters. The member is sent
  // through MemberID instead of as a filter.
  request.ListParams = listParams(r, filter->remaining);
  request.MemberID = *member;
  const ListView<identity::AccomplishmentEntry> view{
      .fetching = "fetching accomplishment entries",
      .parsing = "parsing entries",
      .empty = "No accomplishment entries found.",
      .headers = {"ID", "DATE", "TITLE", "CATEGORY", "ENRICHED"},
      .row =
          [](const identity::AccomplishmentEntry& e) {
            return std::vector<std::string>{e.ID, e.EntryDateOrDash(), e.TitleOrDash(),
                                            e.CategoryOrDash(), e.EnrichmentStatus()};
          },
      .count = "{} entry(ies)",
  };
  // inOrg binds the call to the active organization. listRecords then fetches, parses and prints
  // the rows with the view above.
  return listRecords(r, request, inOrg(r, &api::Client::ListEntriesForMember), view);
}

}  // namespace

Subcommand listCommand() {
  return {.use = "list [member-id]",
          .shortText = "List accomplishment entries for a member",
          .longText = kListLong,
          .args = atMost(1),
          .run = runAccList};
}

}  // namespace accomplishments
}  // namespace kt::cmd
