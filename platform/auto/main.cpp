// gazmor-auto: the program on the headless display, driven by a script.
#include "auto/run.h"
#include "user/resources.h"

// The program's library comes before the layer's on the link line: naming
// its entry point and resources here is what links them in.
[[gnu::used]] static const user::ResourceTable& (*const programResources)() = user::AppResources;

int main(int argc, char** argv) { return automation::runAutomation(argc, argv, WinMain); }
