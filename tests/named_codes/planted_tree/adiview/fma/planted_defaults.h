// Planted for the named-codes check: a copy's zero default is allowed.
struct Modes {
  int32_t pitchMode = 0;
  int32_t irsMode = 0;
  int32_t autothrottle = 0, tcasMode = 1;
};
