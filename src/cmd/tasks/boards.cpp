// kt tasks boards list and kt tasks boards create.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/tasks/flags.h"
#include "cmd/tasks/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::tasks {
namespace {

constexpr std::string_view kBoardsListLong =
    R"(List the task boards of a member of the active organization. Without a member
ID the boards are your own (those of the impersonated member while you
impersonate one). The global --sort, --filter and --match apply.

EXAMPLES
       List your own boards:

          kt tasks boards list

       List another member's boards:

          kt tasks boards list <member-id>

       List the boards of a member you impersonate:

          kt auth impersonate <member-id>
          kt tasks boards list

       Print the boards as JSON:

          kt tasks boards list --output json)";

constexpr std::string_view kBoardsCreateLong =
    R"(Create a task board in the active organization.

FIELDS
       --title <title> (string, required)
          The name of the board.

EXAMPLES
       Create a board:

          kt tasks boards create --title 'Q3 Launch'

       Legacy JSON form (still supported):

          kt tasks boards create --data '{"title": "Q3 Launch"}')";

// The member is resolved from the optional argument first. When resolving fails, its error is
// returned before any request is built.
Status runTasksBoardsList(RunContext& r) {
  auto memberID = requireMemberID(r.rt, r.org, r.args);
  if (!memberID) return std::move(memberID).error();
  api::ListBoardsForMemberParams request;
  request.ListParams = listParams(r);
  // memberID is moved because it is not used after this.
  request.MemberID = std::move(*memberID);

  const ListView<identity::TaskBoard> view{
      .fetching = "fetching boards",
      .parsing = "parsing boards",
      .empty = "No task boards found.",
      .headers = {"ID", "TITLE", "MEMBER ID", "CREATED"},
      // The platform's board names no owning member, so MEMBER ID stays empty.
      .row =
          [](const identity::TaskBoard& b) {
            // CREATED shows "-" when the board has no InsertedAt.
            return std::vector<std::string>{b.ID, b.Title, b.MemberID, orDash(b.InsertedAt)};
          },
      .count = "{} board(s)",
  };
  // Unlike the support commands, the call goes through inOrg, so it is made within the active
  // organization.
  return listRecords(r, request, inOrg(r, &api::Client::ListBoardsForMember), view);
}

// r.request builds the parameters from the --title field or the --data JSON. If building fails,
// change receives that error in place of a request.
Status runTasksBoardsCreate(RunContext& r) {
  return change(r, r.request<api::CreateBoardParams>(), inOrg(r, &api::Client::CreateBoard),
                "creating board", [](const api::Board& created) {
                  // The returned api::Board is shown through identity::TaskBoard, with "Board
                  // created" as the fallback line.
                  return lineFor<identity::TaskBoard>(
                      created, "Board created", [](const identity::TaskBoard& board) {
                        // The title as returned, also when it is empty.
                        return fmt::format("{} ({}) created", board.Title, board.ID);
                      });
                });
}

}  // namespace

// atMost(1) allows no argument, meaning your own boards, or one member ID.
Subcommand boardsListCommand() {
  return {.use = "list [member-id]",
          .shortText = "List task boards for a member",
          .longText = kBoardsListLong,
          .args = atMost(1),
          .run = runTasksBoardsList};
}

// The board can be given either as the --title field or as the legacy --data JSON.
Subcommand boardsCreateCommand() {
  return {.use = "create",
          .shortText = "Create a task board",
          .longText = kBoardsCreateLong,
          .flags = {field(kTitle, "board title (required)"), dataFlag()},
          .run = runTasksBoardsCreate};
}

}  // namespace kt::cmd::tasks
