// Backup files come from anywhere the user picks: decoding must end in a FormatError or in
// records that encode again, never in a crash, a hang or another exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/storage/sleep_backup_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto records = velmoria::SleepBackupService::decode(text);
        velmoria::SleepBackupService::encode(records);
    } catch (const velmoria::FormatError&) {
    }
    return 0;
}
