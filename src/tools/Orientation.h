#pragma once

enum class Orientation { Landscape = 0, Portrait = 1 };
