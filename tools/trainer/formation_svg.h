#pragma once

#include <string>

// Draws the 4-3-3 team at the points that the formation nets in `dir` give
// for a few ball positions, in defence and in attack, beside the points of
// their targets, as an SVG picture. False when a net cannot be loaded or the
// picture cannot be written.
bool WriteFormationPicture(const std::string& dir, const std::string& svg_path);
