/*
 * Names the module struct without defining it or including its header.
 */
#pragma once

struct FmcModule;
