// PERF INIT: weights, fuel, reserves, cost index, cruise altitude and step size.
#pragma once

void BuildPerfInitPage();
// row 1-6.
void OnPerfInitLineSelect(int row, bool right);
