// Test runs end the game at a named point of its work, as a kill there would.
#include "platform/ExitPoint.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>

void exitAtPointWhenAsked(const char* point)
{
    const char* asked = std::getenv("KESTRELON_EXIT_AT");
    if (asked != nullptr && std::strcmp(asked, point) == 0)
        ::_exit(86);
}
