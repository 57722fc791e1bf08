/*
 * Declares the task request bodies, the Board, BoardMember and Task records, and TasksOperations,
 * whose every method takes an organization id alongside its body params. Optional body fields use
 * std::optional where 0 is a meaningful value and plain strings elsewhere. The list params embed
 * an api::ListParams record.
 */
#pragma once
// Task boards and the tasks on them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/common.h"

namespace kt::api {

struct GetTaskParams {
  std::string TaskID{};
  static const json::Fields& jsonFields();
};
using DeleteTaskParams = GetTaskParams;

struct CreateBoardParams {
  std::string Title{};
  // May be left empty; its key is marked omitEmpty in the field table.
  std::string OwnerMemberID{};
  static const json::Fields& jsonFields();
};

// Task status 0 is "Open" and priority 0 "None": an update sends either
// whenever it is set, 0 included; creation sends the status only when set.
struct CreateTaskParams {
  std::string BoardID{};
  // A plain integer, so every creation carries a priority; 0 means None.
  std::int64_t ScheduledPriority = 0;
  std::string Title{};
  std::string AssignedMemberID{};
  // Empty when no due date is given; its key is marked omitEmpty.
  std::string DueDate{};
  std::optional<std::int64_t> Status{};
  static const json::Fields& jsonFields();
};

struct UpdateTaskParams {
  std::string TaskID{};
  std::string AssignedMemberID{};
  std::string DueDate{};
  // Optional, unlike in CreateTaskParams, so an update can leave the priority untouched or set it
  // to 0.
  std::optional<std::int64_t> ScheduledPriority{};
  std::optional<std::int64_t> Status{};
  std::string Title{};
  static const json::Fields& jsonFields();
};

struct ListBoardsForMemberParams {
  // Qualified as api::ListParams because the member reuses the type's name. An unqualified name
  // here would change its meaning inside the struct, which C++ does not allow.
  api::ListParams ListParams{};
  std::string MemberID{};
  static const json::Fields& jsonFields();
};

struct ListTasksForBoardParams {
  api::ListParams ListParams{};
  std::string BoardID{};
  // Its key is marked omitEmpty in the field table.
  bool IncludeArchived = false;
  static const json::Fields& jsonFields();
};

// ---- records ------------------------------------------------------------------

struct BoardMember {
  std::string ID{};
  std::string OrganizationID{};
  std::string BoardID{};
  std::string MemberID{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

struct Board {
  std::string ID{};
  std::string OrganizationID{};
  std::string Title{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  // Defaults to empty; its key is marked omitEmpty.
  std::vector<BoardMember> Members{};
  static const json::Fields& jsonFields();
};

struct Task {
  std::string ID{};
  std::string OrganizationID{};
  // Optional, since a task may have no assignee, while CreatedByMemberID is a plain string.
  std::optional<std::string> AssignedMemberID{};
  std::string CreatedByMemberID{};
  std::string BoardID{};
  std::string Title{};
  std::int64_t Status = 0;
  std::int64_t ScheduledPriority = 0;
  std::optional<std::string> DueDate{};
  std::string InsertedAt{};
  std::string UpdatedAt{};
  static const json::Fields& jsonFields();
};

// Each method is const and scopes its call by the organizationID argument.
class TasksOperations {
 public:
  Result<APIListResponse<Board>> ListBoardsForMember(std::string_view organizationID,
                                                     const ListBoardsForMemberParams& params) const;
  Result<APIResponse<Board>> CreateBoard(std::string_view organizationID,
                                         const CreateBoardParams& params) const;
  Result<APIListResponse<Task>> ListTasksForBoard(std::string_view organizationID,
                                                  const ListTasksForBoardParams& params) const;
  Result<APIResponse<Task>> GetTask(std::string_view organizationID,
                                    const GetTaskParams& params) const;
  Result<APIResponse<Task>> CreateTask(std::string_view organizationID,
                                       const CreateTaskParams& params) const;
  Result<APIResponse<Task>> UpdateTask(std::string_view organizationID,
                                       const UpdateTaskParams& params) const;
  Result<APIResponse<Task>> DeleteTask(std::string_view organizationID,
                                       const DeleteTaskParams& params) const;
};

}  // namespace kt::api
