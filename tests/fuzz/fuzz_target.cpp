// One libFuzzer program per target: GW_FUZZ_TARGET names the harness function.
#include <cstddef>
#include <cstdint>

#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)gw::fuzz::GW_FUZZ_TARGET(data, size);
    return 0;
}
