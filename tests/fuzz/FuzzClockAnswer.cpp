// The server clock's answer: any body either reads as a time inside the sane range or is refused with a
// reason, never taken out of range and never an exception.

#include "FuzzSupport.h"
#include "persistence/TimeStampResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto answer = App::TimeStampResponse::FromJson(Fuzz::Text(data, size), error);
    if (answer) {
        Fuzz::Expect(answer->timestamp >= App::TimeStampResponse::kEarliest &&
                         answer->timestamp <= App::TimeStampResponse::kLatest,
                     "a clock answer outside the sane range was taken");
    } else {
        Fuzz::Expect(!error.empty(), "a refused clock answer has no reason");
    }
    return 0;
}
