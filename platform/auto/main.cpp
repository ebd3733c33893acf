// gazmor-auto: the program on the headless display, driven by a script.
#include "auto/run.h"
#include "user/resources.h"

int main(int argc, char** argv) {
    user::installResources(user::AppResources());
    return automation::runAutomation(argc, argv, WinMain);
}
