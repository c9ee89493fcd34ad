// DNS-over-HTTPS answers of the host failover.
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "net/HostInfo_Single.h"

// Gives the input to a fresh host object as a DNS answer, then asks for both hosts in the state it
// left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    HostInfo_Single host("game.example:8080");
    std::string answer = fuzz::text(data, size);
    host.AnalysisDataFromDoh(answer);
    host.GetUsingHost();
    host.GetSendHost();
    return 0;
}
