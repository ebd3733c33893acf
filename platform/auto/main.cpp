// gazmor-auto: the program on the headless display, driven by a script.
#include "auto/run.h"

int main(int argc, char** argv) { return automation::runAutomation(argc, argv); }
