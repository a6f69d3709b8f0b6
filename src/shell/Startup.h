// The start-up sequence that wires the game together, and its tear-down.
#pragma once

#include <string>
#include <vector>

// Loads and sets up everything; the pictures are added to the carousel as chosen ones are.
void startUp(const std::vector<std::string>& pictures = {});
// Releases everything start-up made, in reverse order.
void tearDown();
