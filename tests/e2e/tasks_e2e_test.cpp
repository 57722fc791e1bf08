// The tasks commands as a user meets them: the real kt binary against the fake
// platform, checking the requests sent and the bytes printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/style.h"
#include "support/golden.h"
#include "support/group_e2e.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The error shown when neither field flags nor --data leave anything to send.
constexpr char kNoFields[] = "  ✗ no fields provided — use field flags or --data <json>\n";
// The warning shown when --description is given. Tasks and boards have no field for it, so it is
// never sent.
constexpr char kDescriptionIgnored[] = "  ⚠ ignoring --description: this command cannot send it\n";

// b1 has a member list and b2 has an empty title and empty times. The list tests use this to check
// how members, empty titles and empty times are shown.
constexpr char kBoards[] = R"({"data":[
  {"id":"b1","organization_id":"org-1","title":"Launch","inserted_at":"2025-01-02T10:00:00Z",
   "updated_at":"2025-01-02T10:00:00Z",
   "members":[{"id":"bm1","organization_id":"org-1","board_id":"b1","member_id":"m-me",
               "inserted_at":"2025-01-02T10:00:00Z","updated_at":"2025-01-02T10:00:00Z"}]},
  {"id":"b2","organization_id":"org-1","title":"","inserted_at":"","updated_at":""}]})";

// A task as the platform answers it.
std::string taskJSON(std::string_view id, std::string_view title, int status, int priority,
                     std::string_view dueDate = "null") {
  // The braces are doubled because fmt reads single braces as fields. dueDate is inserted without
  // quotes, so callers pass a quoted date string, and the default is JSON null.
  return fmt::format(
      R"({{"id":"{}","organization_id":"org-1","assigned_member_id":null,
      "created_by_member_id":"m-me","board_id":"b1","title":"{}","status":{},
      "scheduled_priority":{},"due_date":{},"inserted_at":"2025-01-02T10:00:00Z",
      "updated_at":"2025-01-03T10:00:00Z"}})",
      id, title, status, priority, dueDate);
}

// Wraps one task in the "data" envelope. The due date is always null here.
std::string taskReply(std::string_view id, std::string_view title, int status = 0,
                      int priority = 0) {
  return fmt::format(R"({{"data":{}}})", taskJSON(id, title, status, priority));
}

class TasksTest : public GroupE2ETest {
 protected:
  TasksTest() : GroupE2ETest("tasks") {}

  // A change command: what it runs, the request it must send and what it prints.
  struct Change {
    std::vector<std::string> args;  // after "tasks"
    // The exact body expected as the newest request to the operation for this change.
    std::string body;
    std::string out;
    // Empty unless set, so most changes must also print nothing on stderr.
    std::string err = "";
  };
  // Runs each change in order. Each one must succeed and add exactly one request, whose body must
  // match. An ASSERT failure returns from this helper, so the changes after it are skipped.
  void expectChanges(std::string_view operation, const std::vector<Change>& changes) {
    for (const auto& c : changes) {
      SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
      std::vector<std::string> args = {"tasks"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      // Counting before the run lets every change check for one new request, even though earlier
      // changes hit the same operation.
      const auto before = bodies(operation).size();
      const auto r = kt.run(args);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.err, c.err);
      ASSERT_EQ(bodies(operation).size(), before + 1);
      EXPECT_EQ(bodies(operation).back(), c.body);
    }
  }
};

// ---- boards ---------------------------------------------------------------------

TEST_F(TasksTest, BoardsListShowsTheCallersBoardsWithoutAnArgument) {
  answer("list-boards-for-member", kBoards);
  // With no argument or an empty one, the list is for the caller, and both runs send member_id
  // "m-me".
  for (const auto& args : std::vector<std::vector<std::string>>{{"tasks", "boards", "list"},
                                                                {"tasks", "boards", "list", ""}}) {
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The platform's board names no owner, so MEMBER ID stays empty.
    EXPECT_EQ(r.out,
              "\n"
              "  ID   TITLE    MEMBER ID   CREATED                \n"
              "  " +
                  tableRule(49) +
                  "\n"
                  "  b1   Launch               2025-01-02T10:00:00Z   \n"
                  "  b2                        -                      \n"
                  "  2 board(s)\n"
                  "\n");
  }
  EXPECT_THAT(bodies("list-boards-for-member"),
              ElementsAre(R"({"page":1,"page_size":100,"member_id":"m-me"})",
                          R"({"page":1,"page_size":100,"member_id":"m-me"})"));
}

TEST_F(TasksTest, BoardsListOfAnotherMemberSendsSortAndFilters) {
  answer("list-boards-for-member", kBoards);
  // The "-" prefix on "-inserted_at" means descending order. The given member id replaces the
  // caller's id in the body.
  const auto r = kt.run({"tasks", "boards", "list", "m-2", "--sort", "-inserted_at", "--filter",
                         "title=Launch", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-boards-for-member"),
              ElementsAre(R"({"filters":[{"field":"title","op":"==","value":"Launch"}],)"
                          R"("order_by":["inserted_at"],"order_directions":["desc"],)"
                          R"("page":1,"page_size":100,"member_id":"m-2"})"));
  // The display records: no members, empty times left out.
  EXPECT_EQ(r.out, R"([
  {
    "id": "b1",
    "organization_id": "org-1",
    "member_id": "",
    "title": "Launch",
    "inserted_at": "2025-01-02T10:00:00Z",
    "updated_at": "2025-01-02T10:00:00Z"
  },
  {
    "id": "b2",
    "organization_id": "org-1",
    "member_id": "",
    "title": ""
  }
]
)");
}

TEST_F(TasksTest, BoardsListThatMatchesNothingWarnsOrPrintsAnEmptyList) {
  answer("list-boards-for-member", kBoards);
  // --match filters the rows that came back. With nothing matched, table mode warns and JSON mode
  // prints "[]".
  const auto table = kt.run({"tasks", "boards", "list", "--match", "nowhere"});
  EXPECT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out, "  ⚠ No task boards found.\n");
  const auto js = kt.run({"tasks", "boards", "list", "--match", "nowhere", "--output", "json"});
  EXPECT_EQ(js.exitCode, 0) << js.err;
  EXPECT_EQ(js.out, "[]\n");
  // --match works on what came back: the requests are the plain ones.
  for (const auto& body : bodies("list-boards-for-member")) {
    EXPECT_EQ(body, R"({"page":1,"page_size":100,"member_id":"m-me"})");
  }

  // "launch" matches b1's "Launch", which shows the match ignores case. The card leaves out the
  // MEMBER ID label.
  const auto cards = kt.run({"tasks", "boards", "list", "--match", "launch", "--output", "card"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_THAT(cards.out, HasSubstr("b1"));
  EXPECT_THAT(cards.out, ::testing::Not(HasSubstr("b2")));
  EXPECT_THAT(cards.out, ::testing::Not(HasSubstr("MEMBER ID")));
}

TEST_F(TasksTest, BoardsListFailuresNameTheBoards) {
  answer("list-boards-for-member", R"({"error":"nope"})", 403);
  const auto r = kt.run({"tasks", "boards", "list"});
  EXPECT_EQ(r.exitCode, 3);
  // A 403 ends with exit 3, and the message names the board fetch.
  EXPECT_EQ(r.err, "  ✗ fetching boards: kestrine api error: status 403: {\"error\":\"nope\"}\n");

  // A second positional argument fails with exit 1 before any request, so the count stays at the
  // one request from the 403 run.
  const auto two = kt.run({"tasks", "boards", "list", "m1", "m2"});
  EXPECT_EQ(two.exitCode, 1);
  EXPECT_EQ(two.err, "  ✗ accepts at most 1 arg(s), received 2\n");
  EXPECT_EQ(bodies("list-boards-for-member").size(), 1u);
}

TEST_F(TasksTest, BoardsCreateSendsTheTitleAndNamesTheBoard) {
  // One reply per run, in order, because the three changes below each send one request.
  platform.onSequence(
      "POST", apiPath("create-board"),
      {Reply::json(R"({"data":{"id":"b9","organization_id":"org-1","title":"Q3 Launch",
        "inserted_at":"","updated_at":""}})"),
       Reply::json(R"({"data":{"id":"b9","organization_id":"org-1","title":"Q3 Launch",
        "inserted_at":"","updated_at":""}})"),
       Reply::json(R"({"data":{"id":"b8","organization_id":"org-1","title":"",
        "inserted_at":"","updated_at":""}})")});
  expectChanges("create-board",
                {
                    {{"boards", "create", "--title", "Q3 Launch"},
                     R"({"title":"Q3 Launch"})",
                     "  ✓ Q3 Launch (b9) created\n"},
                    // --data wins whole and may name the owner.
                    {{"boards", "create", "--title", "ignored", "--data",
                      R"({"title":"Q3 Launch","owner_member_id":"m-2","colour":"red"})"},
                     R"({"title":"Q3 Launch","owner_member_id":"m-2"})",
                     "  ✓ Q3 Launch (b9) created\n"},
                    // A board returned without a title keeps the empty title
                    // in front of its ID.
                    {{"boards", "create", "--title", ""}, R"({"title":""})", "  ✓  (b8) created\n"},
                });
}

TEST_F(TasksTest, BoardsCreateRefusesBadBodiesBeforeSending) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  } cases[] = {
      {{}, kNoFields},
      {{"--data", "[1]"},
       "  ✗ invalid --data JSON: json: cannot unmarshal array into a JSON "
       "object\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"tasks", "boards", "create"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
  }
  // A number where a string belongs fails while mapping the body, again before sending.
  const auto number = kt.run({"tasks", "boards", "create", "--data", R"({"title":7})"});
  EXPECT_EQ(number.exitCode, 1);
  EXPECT_THAT(number.err, StartsWith("  ✗ mapping request body: "));
  // None of these bad inputs reached the platform.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(TasksTest, BoardsCreateUnderJSONPrintsTheBoardAsReturned) {
  answer("create-board", R"({"data":{"id":"b9","organization_id":"org-1","title":"Q3",
    "inserted_at":"2025-01-02T10:00:00Z","updated_at":"2025-01-02T10:00:00Z"}})");
  const auto r = kt.run({"tasks", "boards", "create", "--title", "Q3", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // In JSON mode the created board is printed as returned, including its times.
  EXPECT_EQ(r.out, R"({
  "id": "b9",
  "organization_id": "org-1",
  "title": "Q3",
  "inserted_at": "2025-01-02T10:00:00Z",
  "updated_at": "2025-01-02T10:00:00Z"
}
)");
}

// ---- list and get ---------------------------------------------------------------

TEST_F(TasksTest, ListShowsStatusPriorityAndDueDate) {
  // Status 1 shows "In Progress" and priority 10 shows "Today". Status 2 shows "Done" and priority
  // 50 shows "Later". The unknown 7 and 15 show "Unknown (7)" and "Unknown (15)". An empty title,
  // and a due date that is null or "", show "-".
  answer("list-tasks-for-board",
         fmt::format(R"({{"data":[{},{},{}]}})",
                     taskJSON("t1", "Write notes", 1, 10, R"("2025-03-01")"),
                     taskJSON("t2", "", 7, 15), taskJSON("t3", "Ship", 2, 50, R"("")")));
  const auto r = kt.run({"tasks", "list", "b1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(bodies("list-tasks-for-board"),
              ElementsAre(R"({"page":1,"page_size":100,"board_id":"b1"})"));
  EXPECT_EQ(r.out,
            "\n"
            "  ID   TITLE         STATUS        PRIORITY       DUE DATE     \n"
            "  " +
                tableRule(61) +
                "\n"
                "  t1   Write notes   In Progress   Today          2025-03-01   \n"
                "  t2   -             Unknown (7)   Unknown (15)   -            \n"
                "  t3   Ship          Done          Later          -            \n"
                "  3 task(s)\n"
                "\n");
}

TEST_F(TasksTest, ListSendsFiltersAndWritesDisplayRecordsAsJSON) {
  answer("list-tasks-for-board",
         fmt::format(R"({{"data":[{}]}})", taskJSON("t1", "Write notes", 0, 10)));
  // A sort key with no prefix means ascending order. The board id goes at the end of the body,
  // after paging.
  const auto r = kt.run({"tasks", "list", "b1", "--filter", "status=0", "--sort",
                         "scheduled_priority", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("list-tasks-for-board"),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"0"}],)"
                          R"("order_by":["scheduled_priority"],"order_directions":["asc"],)"
                          R"("page":1,"page_size":100,"board_id":"b1"})"));
  // No organization, assignee or creator; the empty due date left out.
  EXPECT_EQ(r.out, R"([
  {
    "id": "t1",
    "board_id": "b1",
    "title": "Write notes",
    "scheduled_priority": 10,
    "status": 0,
    "inserted_at": "2025-01-02T10:00:00Z",
    "updated_at": "2025-01-03T10:00:00Z"
  }
]
)");

  // An empty board prints the warning instead of a table.
  answer("list-tasks-for-board", R"({"data":[]})");
  EXPECT_EQ(kt.run({"tasks", "list", "b1"}).out, "  ⚠ No tasks found.\n");
}

TEST_F(TasksTest, ListNeedsExactlyOneBoardID) {
  // Zero board ids and two board ids fail alike, with exit 1 and a hint to list boards first, and
  // no request.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"tasks", "list"}, {"tasks", "list", "b1", "b2"}}) {
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "  ✗ board-id is required — run 'kt tasks boards list' first, then 'kt tasks list "
              "<board-id>'\n");
  }
  EXPECT_THAT(platform.requests(), IsEmpty());
}

TEST_F(TasksTest, GetPrintsTheDescribeView) {
  answer("get-task",
         fmt::format(R"({{"data":{}}})", taskJSON("t1", "Write notes", 1, 10, R"("2025-03-01")")));
  const auto r = kt.run({"tasks", "get", "t1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("get-task"), ElementsAre(R"({"task_id":"t1"})"));
  // The describe view puts the title first. Its status and priority use the same labels as the
  // list.
  EXPECT_EQ(r.out, "\n" + entryLine("title", "Write notes") + entryLine("id", "t1") +
                       entryLine("board_id", "b1") + entryLine("status", "In Progress") +
                       entryLine("priority", "Today") + entryLine("due_date", "2025-03-01") +
                       entryLine("created", "2025-01-02T10:00:00Z") +
                       entryLine("updated", "2025-01-03T10:00:00Z") + "\n");

  // A bare task: the empty title and empty times show "-", status 0 shows "Open" and priority 0
  // shows "None".
  answer("get-task", R"({"data":{"id":"t2","board_id":"b1","title":"","status":0,
    "scheduled_priority":0,"due_date":null,"inserted_at":"","updated_at":""}})");
  const auto bare = kt.run({"tasks", "get", "t2"});
  ASSERT_EQ(bare.exitCode, 0) << bare.err;
  EXPECT_EQ(bare.out, "\n" + entryLine("title", "-") + entryLine("id", "t2") +
                          entryLine("board_id", "b1") + entryLine("status", "Open") +
                          entryLine("priority", "None") + entryLine("due_date", "-") +
                          entryLine("created", "-") + entryLine("updated", "-") + "\n");

  const auto js = kt.run({"tasks", "get", "t2", "--output", "json"});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // The JSON record keeps the empty title and the zero values, and leaves out the null due date
  // and empty times.
  EXPECT_EQ(js.out, R"({
  "id": "t2",
  "board_id": "b1",
  "title": "",
  "scheduled_priority": 0,
  "status": 0
}
)");
}

TEST_F(TasksTest, GetFailureEndsWithTheStatusExitCode) {
  answer("get-task", R"({"error":"missing"})", 404);
  const auto r = kt.run({"tasks", "get", "t9"});
  // A 404 maps to exit 4, unlike 403 which gives 3, and nothing goes to stdout.
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "  ✗ fetching task: kestrine api error: status 404: {\"error\":\"missing\"}\n");
  EXPECT_EQ(r.out, "");
}

// ---- create, update, delete -----------------------------------------------------------

TEST_F(TasksTest, CreateSendsTheFieldsGivenWithAZeroStatusAndPriority) {
  answer("create-task", taskReply("t5", "Write notes"));
  expectChanges(
      "create-task",
      {
          {{"create", "--board-id", "b1", "--title", "Write notes", "--scheduled-priority", "10",
            "--due-date", "2025-03-01", "--status", "1"},
           R"({"board_id":"b1","scheduled_priority":10,"title":"Write notes",)"
           R"("due_date":"2025-03-01","status":1})",
           "  ✓ Write notes (t5) created\n"},
          // The priority always goes along; a status given as 0 goes along too.
          {{"create", "--board-id", "b1", "--title", "Write notes", "--status", "0"},
           R"({"board_id":"b1","scheduled_priority":0,"title":"Write notes","status":0})",
           "  ✓ Write notes (t5) created\n"},
          {{"create", "--board-id", "b1", "--title", "Write notes"},
           R"({"board_id":"b1","scheduled_priority":0,"title":"Write notes"})",
           "  ✓ Write notes (t5) created\n"},
          // The description has nowhere to go: it is named and left out.
          {{"create", "--board-id", "b1", "--title", "Write notes", "--description", "long text"},
           R"({"board_id":"b1","scheduled_priority":0,"title":"Write notes"})",
           "  ✓ Write notes (t5) created\n",
           kDescriptionIgnored},
          // --data wins whole; it alone can name the assignee; zeros in it are sent.
          {{"create", "--title", "ignored", "--data",
            R"({"board_id":"b2","title":"From data","assigned_member_id":"m-2","status":0,)"
            R"("description":"dropped"})"},
           R"({"board_id":"b2","scheduled_priority":0,"title":"From data",)"
           R"("assigned_member_id":"m-2","status":0})",
           "  ✓ Write notes (t5) created\n"},
      });
}

TEST_F(TasksTest, CreateNamesAnUntitledTaskByADashAndItsID) {
  // The reply has an empty title, so the success line shows "-" before the id.
  answer("create-task", taskReply("t6", ""));
  const auto r = kt.run({"tasks", "create", "--board-id", "b1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ - (t6) created\n");
}

TEST_F(TasksTest, NothingSendableLeftFailsBeforeAnyRequest) {
  // Every case exits 1 with nothing on stdout and no request sent.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"tasks", "create"}, kNoFields},
      {{"tasks", "update", "t1"}, kNoFields},
      // A description alone is warned about, then nothing is left to send.
      {{"tasks", "create", "--description", "x"}, std::string(kDescriptionIgnored) + kNoFields},
      {{"tasks", "update", "t1", "--description", "x"},
       std::string(kDescriptionIgnored) + kNoFields},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(c.args, " ")));
    const auto r = kt.run(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // A string given for the numeric priority fails while mapping the body.
  const auto bad = kt.run({"tasks", "create", "--data", R"({"scheduled_priority":"high"})"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, StartsWith("  ✗ mapping request body: "));
  EXPECT_THAT(apiRequests(), IsEmpty());
}

// Zero values are sent whenever they are given. Without that, status 0 (Open) could never be set
// back.
TEST_F(TasksTest, UpdateSendsAZeroStatusOrPrioritySoATaskCanBeReopened) {
  answer("update-task", taskReply("t1", "Write notes"));
  expectChanges(
      "update-task",
      {
          {{"update", "t1", "--status", "0"},
           R"({"task_id":"t1","status":0})",
           "  ✓ Write notes (t1) updated\n"},
          {{"update", "t1", "--scheduled-priority", "0"},
           R"({"task_id":"t1","scheduled_priority":0})",
           "  ✓ Write notes (t1) updated\n"},
          {{"update", "t1", "--title", "Notes", "--status", "2", "--scheduled-priority", "20",
            "--due-date", "2025-04-01", "--description", "x"},
           R"({"task_id":"t1","due_date":"2025-04-01","scheduled_priority":20,"status":2,)"
           R"("title":"Notes"})",
           "  ✓ Write notes (t1) updated\n",
           kDescriptionIgnored},
          // The argument names the task, whatever --data says.
          {{"update", "t1", "--data", R"({"task_id":"t9","status":0,"assigned_member_id":"m-2"})"},
           R"({"task_id":"t1","assigned_member_id":"m-2","status":0})",
           "  ✓ Write notes (t1) updated\n"},
      });
}

TEST_F(TasksTest, UpdateAndDeleteNameTheTaskByTheArgumentWithoutATitle) {
  // For a title that is empty or just "-", the success line names the task by its id alone.
  for (const auto* title : {"", "-"}) {
    SCOPED_TRACE(title);
    answer("update-task", taskReply("t1", title));
    answer("delete-task", taskReply("t1", title));
    EXPECT_EQ(kt.run({"tasks", "update", "t1", "--status", "1"}).out, "  ✓ t1 updated\n");
    EXPECT_EQ(kt.run({"tasks", "delete", "t1"}).out, "  ✓ t1 deleted\n");
  }
  answer("delete-task", taskReply("t1", "Write notes"));
  const auto r = kt.run({"tasks", "delete", "t1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Write notes (t1) deleted\n");
  // Each delete sends only task_id: two from the loop and one here.
  EXPECT_THAT(bodies("delete-task"),
              ElementsAre(R"({"task_id":"t1"})", R"({"task_id":"t1"})", R"({"task_id":"t1"})"));
}

TEST_F(TasksTest, ChangesUnderJSONPrintTheTaskAsReturned) {
  answer("delete-task", taskReply("t1", "Write notes", 2, 10));
  const auto r = kt.run({"tasks", "delete", "t1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // In JSON mode a change prints the full task as returned, nulls included.
  EXPECT_EQ(r.out, R"({
  "id": "t1",
  "organization_id": "org-1",
  "assigned_member_id": null,
  "created_by_member_id": "m-me",
  "board_id": "b1",
  "title": "Write notes",
  "status": 2,
  "scheduled_priority": 10,
  "due_date": null,
  "inserted_at": "2025-01-02T10:00:00Z",
  "updated_at": "2025-01-03T10:00:00Z"
}
)");

  // A 409 answer ends with exit 1, unlike 403 (3) and 404 (4).
  answer("update-task", R"({"error":"locked"})", 409);
  const auto failed = kt.run({"tasks", "update", "t1", "--status", "1"});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err,
            "  ✗ updating task: kestrine api error: status 409: {\"error\":\"locked\"}\n");
  EXPECT_EQ(failed.out, "");
}

// ---- help and guide ---------------------------------------------------------------

const std::string kHelpPage = readGolden("e2e/golden/tasks_help.txt");

// Both golden pages are read once, when the test program starts.
const std::string kGuide = readGolden("e2e/golden/tasks_guide.txt");

TEST_F(TasksTest, TheGroupAndItsBoardsPrintTheTasksPage) {
  // Each of these ways in prints the same curated page. That includes an unknown subcommand and
  // --output json.
  expectPage({{"tasks"},
              {"tasks", "boards"},
              {"tasks", "--help"},
              {"tasks", "-h"},
              {"help", "tasks"},
              {"tasks", "no-such-command"},
              {"tasks", "--output", "json"}},
             kHelpPage);

  // With colour forced, the heading uses the section style for the 16-colour profile, and the
  // guide hint line gets its own styling.
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto coloured = kt.run({"tasks"});
  EXPECT_THAT(coloured.out,
              StartsWith("\n" + output::SectionStyle.render("TASKS", output::ColorProfile::ANSI16) +
                         "\n  Tasks are"));
  EXPECT_THAT(coloured.out, HasSubstr("\x1b[90m  Run 'kt tasks guide'"));
}

TEST_F(TasksTest, SubgroupsAndSubcommandsKeepTheGeneratedHelp) {
  // Subgroups and leaf commands still print the generated help, with their flag types.
  const auto boards = kt.run({"tasks", "boards", "--help"});
  EXPECT_EQ(boards.exitCode, 0);
  EXPECT_THAT(boards.out, StartsWith("Manage task boards\n\nUsage:\n  kt tasks boards [flags]\n"));

  const auto create = kt.run({"tasks", "create", "--help"});
  EXPECT_EQ(create.exitCode, 0);
  EXPECT_THAT(create.out, StartsWith("Create a task on a board."));
  EXPECT_THAT(create.out, HasSubstr("--scheduled-priority int"));
  EXPECT_THAT(create.out, HasSubstr("--description string"));
}

TEST_F(TasksTest, TheGuideNeedsNoSession) {
  // The guide prints without a session in both output modes. A command that calls the platform
  // still fails with exit 2.
  kt.setEnv("KESTRINE_SESSION_COOKIE", std::nullopt);
  expectPage({{"tasks", "guide"}, {"tasks", "guide", "--output", "json"}}, kGuide);
  // The commands that reach the platform do need one.
  const auto list = kt.run({"tasks", "list", "b1"});
  EXPECT_EQ(list.exitCode, 2);
  EXPECT_EQ(list.err, "  ✗ not authenticated — run 'kt auth login'\n");
}

}  // namespace
}  // namespace kt::testing
