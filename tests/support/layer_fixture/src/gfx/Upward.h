// A gfx header that reaches up into the game: the layer check must name its include.
#pragma once
#include "game/Board.h"
