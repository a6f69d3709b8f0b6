// The intro: the main menu assembling itself from flying pieces.
#pragma once

struct Display;

void introFrame(Display& d);
