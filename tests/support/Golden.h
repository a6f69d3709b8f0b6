// Golden files: what a run of the game writes, kept byte for byte under tests/golden/ and rewritten only on purpose.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// With KESTRELON_REWRITE_GOLDEN=1 in the environment, every golden that differs from what the run wrote is
// rewritten from it, and the check passes: only for a change meant to change what the game shows or writes.
// Otherwise a difference fails, says where it is, and leaves what the run wrote, as its golden would be, under
// <build>/golden/ with the golden's name.

// A BMP the game wrote against the golden picture `name` (a path under tests/golden/): a PNG of the pixels as
// the BMP shows them, which also keeps the BMP's header, so that it makes the BMP again byte for byte. A
// difference names the first differing header byte or pixel.
::testing::AssertionResult matchesGoldenBmp(const std::vector<unsigned char>& bmp, const std::string& name);

// Any other file's bytes against the golden `name`, kept as they are. A difference names the first byte.
::testing::AssertionResult matchesGoldenBytes(const std::vector<unsigned char>& bytes, const std::string& name);

// Every BMP in `folder` against the golden picture of the same name in `goldenFolder` (under tests/golden/); a
// golden with no BMP of its name differs too, and a rewrite removes it.
::testing::AssertionResult matchesGoldenFolder(const std::string& folder, const std::string& goldenFolder);
