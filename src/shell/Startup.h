// The start-up sequence that wires the game together, and its tear-down.
#pragma once

void startUp();
// Releases everything start-up made, in reverse order.
void tearDown();
