// A localised string table.
#include "FuzzInput.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/loc/StringTable.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // Looking up a key after parsing also runs the search on every table that parses, whatever
        // its entries.
        StringTable::Parse(FuzzText(data, size), "fuzz.json").Find("stageFailed");
    } catch (const AssetError&) {
    }
    return 0;
}
