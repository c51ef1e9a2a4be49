// Mensurex: the executable is only the entry point.
#include "app/application.h"

int main(int argc, char** argv) { return mx::runApplication(argc, argv); }
