#include "application.h"
#include "tmains.h"

int main(int argc, char **argv)
{
    RilvoApplication app(argc, argv);
    return runRilvo(app, [] { return std::make_unique<TMains>(); });
}
