// Reading answers into records: the envelopes and records that kt reads from
// the platform, from any bytes. A failure is an error value, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/common.h"
#include "core/json_record.h"
#include "http/session.h"
#include "identity/identity.h"

namespace json = kt::core::json;

namespace {

template <class T>
void readAndWrite(std::string_view text) {
  T record{};
  if (!json::decode(text, record, json::ParseOptions{.allowTrailing = true})) return;
  (void)json::encode(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readAndWrite<kt::api::APIListResponse<kt::identity::Member>>(text);
  readAndWrite<kt::api::APIResponse<kt::identity::Member>>(text);
  readAndWrite<kt::api::APIResponse<kt::identity::Account>>(text);
  readAndWrite<kt::api::APIListResponse<kt::api::Filter>>(text);
  readAndWrite<kt::identity::MeResponse>(text);
  kt::http::APIResponse envelope;
  if (json::decode(text, envelope)) {
    (void)envelope.DataField("account");
    (void)envelope.DataField("members");
  }
  return 0;
}
