#pragma once

// Horizontal placement of a text in its box (3D labels and UI texts).
enum class TextAlignment { Left, Center, Right };
