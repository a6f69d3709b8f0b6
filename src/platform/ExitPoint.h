// Test runs end the game at a named point of its work, as a kill there would.
#pragma once

// Ends the process at once, with code 86 and nothing flushed or saved, when the environment variable
// KESTRELON_EXIT_AT names `point`; does nothing otherwise.
void exitAtPointWhenAsked(const char* point);
