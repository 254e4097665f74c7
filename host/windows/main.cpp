// The Windows host program: the parameters of the entry point are ignored, the command line is read from
// the process.

#include "host/windows/entry.h"
#include "host/windows/realsystemcalls.h"
#include "host/windows/standinengine.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    bw::winhost::useSystemCalls(bw::winhost::realSystemCalls());
    bw::winhost::StandInEngineEmbedding engine;
    return bw::winhost::runHost(engine);
}
