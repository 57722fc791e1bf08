#pragma once
// The `hris` command group: the active organization's HRIS synchronization
// (status, sync runs with their audit trail, recorded changes), one member's
// sync state and suppression, the connection to BambooHR, the CSV member
// source and its member CSV imports.
#include <memory>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cmd/kit/runtime.h"
#include "core/json_record.h"
#include "core/result.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newHrisCommand(Runtime& rt);

// One audit-log entry of a sync run as one line: "key=value" for each key in
// ascending byte order, joined by two blanks. Values in their plain text form:
// texts unquoted, true/false, "<nil>" for null, numbers in their shortest form
// (with an exponent below 1e-4 and from 1e+06), lists as "[a b]" and objects
// as "map[k:v]" with sorted keys. An empty entry gives "".
std::string formatAuditEntry(const core::json::Object& entry);

// The file name recorded against a member CSV import: the --filename value
// without surrounding white space, else the last element of the path ("/" and
// "\" both separate, trailing separators are ignored, a leading drive such as
// "C:" is dropped).
std::string csvImportFilename(std::string_view filenameFlag, std::string_view path);

// The whole member CSV file at path. Fails with "reading <path>: ..." when it
// cannot be read, and refuses a file that is not valid UTF-8, naming the byte
// offset of the first invalid byte.
Result<std::string> readMembersCSV(const std::string& path);

}  // namespace kt::cmd
