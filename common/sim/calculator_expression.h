// Calculator code as the gauge modules run it: the text is precompiled by the
// simulator, a private copy of the compiled form is run, and the result read.
#pragma once

#include <cstdint>

// The floating-point result; 0.0 when the text does not compile or does not run.
double EvaluateCalculatorExpression(const char* expression);

// The integer result; 0 when the text does not compile or does not run.
int32_t EvaluateCalculatorInteger(const char* expression);
