/*
 * Maps the task and board request and record types to their JSON keys, and sends the seven
 * organization-scoped task calls. Each key table is built once per type in a function-local static
 * and returned by reference. Each operation makes one post call on self(*this). It passes a path
 * containing an :organization_id segment, the name of that segment, the caller's organizationID
 * for it, and the body params.
 */
#include "api/tasks.h"

#include "api/client.h"

namespace kt::api {

const json::Fields& GetTaskParams::jsonFields() {
  using R = GetTaskParams;
  static const json::Fields f = json::fields(json::field<&R::TaskID>("task_id"));
  return f;
}

const json::Fields& CreateBoardParams::jsonFields() {
  using R = CreateBoardParams;
  // title takes no options, while owner_member_id is marked json::omitEmpty.
  static const json::Fields f =
      json::fields(json::field<&R::Title>("title"),
                   json::field<&R::OwnerMemberID>("owner_member_id", json::omitEmpty));
  return f;
}

const json::Fields& CreateTaskParams::jsonFields() {
  using R = CreateTaskParams;
  // board_id, scheduled_priority and title take no options, and the other three are marked
  // omitEmpty. Status is an optional here, which is how creation can leave it unset and still send
  // an explicit 0 when one is given.
  static const json::Fields f = json::fields(
      json::field<&R::BoardID>("board_id"),
      json::field<&R::ScheduledPriority>("scheduled_priority"), json::field<&R::Title>("title"),
      json::field<&R::AssignedMemberID>("assigned_member_id", json::omitEmpty),
      json::field<&R::DueDate>("due_date", json::omitEmpty),
      json::field<&R::Status>("status", json::omitEmpty));
  return f;
}

const json::Fields& UpdateTaskParams::jsonFields() {
  using R = UpdateTaskParams;
  // Only task_id lacks omitEmpty, so an update names the task and may carry any subset of the
  // other fields. The two numeric fields are optionals, so a priority or status set to 0 still
  // differs from an unset one.
  static const json::Fields f =
      json::fields(json::field<&R::TaskID>("task_id"),
                   json::field<&R::AssignedMemberID>("assigned_member_id", json::omitEmpty),
                   json::field<&R::DueDate>("due_date", json::omitEmpty),
                   json::field<&R::ScheduledPriority>("scheduled_priority", json::omitEmpty),
                   json::field<&R::Status>("status", json::omitEmpty),
                   json::field<&R::Title>("title", json::omitEmpty));
  return f;
}

const json::Fields& ListBoardsForMemberParams::jsonFields() {
  using R = ListBoardsForMemberParams;
  // ListParams comes in through json::embed with no key of its own, alongside the member_id key.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::MemberID>("member_id"));
  return f;
}

const json::Fields& ListTasksForBoardParams::jsonFields() {
  using R = ListTasksForBoardParams;
  // Uses the same embedded ListParams as ListBoardsForMember, plus board_id and include_archived,
  // which is marked omitEmpty.
  static const json::Fields f =
      json::fields(json::embed<&R::ListParams>(), json::field<&R::BoardID>("board_id"),
                   json::field<&R::IncludeArchived>("include_archived", json::omitEmpty));
  return f;
}

const json::Fields& BoardMember::jsonFields() {
  using R = BoardMember;
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::BoardID>("board_id"), json::field<&R::MemberID>("member_id"),
      json::field<&R::InsertedAt>("inserted_at"), json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

const json::Fields& Board::jsonFields() {
  using R = Board;
  // members is the only Board key marked omitEmpty.
  static const json::Fields f =
      json::fields(json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
                   json::field<&R::Title>("title"), json::field<&R::InsertedAt>("inserted_at"),
                   json::field<&R::UpdatedAt>("updated_at"),
                   json::field<&R::Members>("members", json::omitEmpty));
  return f;
}

const json::Fields& Task::jsonFields() {
  using R = Task;
  // No Task key takes options, not even the optional assigned_member_id and due_date.
  static const json::Fields f = json::fields(
      json::field<&R::ID>("id"), json::field<&R::OrganizationID>("organization_id"),
      json::field<&R::AssignedMemberID>("assigned_member_id"),
      json::field<&R::CreatedByMemberID>("created_by_member_id"),
      json::field<&R::BoardID>("board_id"), json::field<&R::Title>("title"),
      json::field<&R::Status>("status"), json::field<&R::ScheduledPriority>("scheduled_priority"),
      json::field<&R::DueDate>("due_date"), json::field<&R::InsertedAt>("inserted_at"),
      json::field<&R::UpdatedAt>("updated_at"));
  return f;
}

// ---- operations ----------------------------------------------------------------

Result<APIListResponse<Board>> TasksOperations::ListBoardsForMember(
    std::string_view organizationID, const ListBoardsForMemberParams& params) const {
  // The first argument is the path template. The second names its :organization_id segment, and
  // the third supplies the caller's value for that segment.
  return self(*this).post<APIListResponse<Board>>(
      "v1/o/:organization_id/tasks/list-boards-for-member", "organization_id", organizationID,
      params);
}

Result<APIResponse<Board>> TasksOperations::CreateBoard(std::string_view organizationID,
                                                        const CreateBoardParams& params) const {
  return self(*this).post<APIResponse<Board>>("v1/o/:organization_id/tasks/create-board",
                                              "organization_id", organizationID, params);
}

Result<APIListResponse<Task>> TasksOperations::ListTasksForBoard(
    std::string_view organizationID, const ListTasksForBoardParams& params) const {
  // The response is typed as a list of Task records.
  return self(*this).post<APIListResponse<Task>>("v1/o/:organization_id/tasks/list-tasks-for-board",
                                                 "organization_id", organizationID, params);
}

Result<APIResponse<Task>> TasksOperations::GetTask(std::string_view organizationID,
                                                   const GetTaskParams& params) const {
  // Although this only reads, it is sent as a post, like every call here.
  return self(*this).post<APIResponse<Task>>("v1/o/:organization_id/tasks/get-task",
                                             "organization_id", organizationID, params);
}

Result<APIResponse<Task>> TasksOperations::CreateTask(std::string_view organizationID,
                                                      const CreateTaskParams& params) const {
  // The response is the created Task.
  return self(*this).post<APIResponse<Task>>("v1/o/:organization_id/tasks/create-task",
                                             "organization_id", organizationID, params);
}

Result<APIResponse<Task>> TasksOperations::UpdateTask(std::string_view organizationID,
                                                      const UpdateTaskParams& params) const {
  // Only the fields set in params take part, as laid out in UpdateTaskParams::jsonFields.
  return self(*this).post<APIResponse<Task>>("v1/o/:organization_id/tasks/update-task",
                                             "organization_id", organizationID, params);
}

Result<APIResponse<Task>> TasksOperations::DeleteTask(std::string_view organizationID,
                                                      const DeleteTaskParams& params) const {
  // The params come through the DeleteTaskParams alias of GetTaskParams, so the body holds only
  // task_id, and the response is typed as a Task.
  return self(*this).post<APIResponse<Task>>("v1/o/:organization_id/tasks/delete-task",
                                             "organization_id", organizationID, params);
}

}  // namespace kt::api
