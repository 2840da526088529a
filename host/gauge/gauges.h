// The panel and gauge interface between the simulator and a gauge module, declared
// by us from what the modules need: the module exports Linkage and ImportTable, the
// gauge headers with their callbacks, image elements and mouse rectangles, and the
// PANELS services table (token variables, key events, named variables, calculator
// code, interfaces by name, panel window queries).
//
// A module includes this header, defines its Linkage and ImportTable (see
// GAUGE_EXPORT), and its GaugeResources when its elements have bitmaps, and calls
// the services through the inline wrappers below, which go through the module's
// own ImportTable as the simulator filled it.
#pragma once

#include <cstdint>

namespace gfx {
class Canvas;
}

extern "C" {

typedef int32_t SINT32;
typedef uint32_t UINT32;
typedef uint32_t FLAGS32;
typedef uint32_t ID32;
typedef uint32_t ID;
typedef double FLOAT64;
typedef const char* PCSTRINGZ;

// ---- panel services delivered to gauge_callback ----------------------------
enum : SINT32 {
  PANEL_SERVICE_PRE_QUERY = 0,
  PANEL_SERVICE_POST_QUERY = 1,
  PANEL_SERVICE_PRE_INSTALL = 2,
  PANEL_SERVICE_POST_INSTALL = 3,
  PANEL_SERVICE_PRE_INITIALIZE = 4,
  PANEL_SERVICE_POST_INITIALIZE = 5,
  PANEL_SERVICE_PRE_UPDATE = 6,
  PANEL_SERVICE_POST_UPDATE = 7,
  PANEL_SERVICE_PRE_GENERATE = 8,
  PANEL_SERVICE_POST_GENERATE = 9,
  PANEL_SERVICE_PRE_DRAW = 10,
  PANEL_SERVICE_POST_DRAW = 11,
  PANEL_SERVICE_PRE_KILL = 12,
  PANEL_SERVICE_POST_KILL = 13,
  PANEL_SERVICE_CONNECT_TO_WINDOW = 14,
  PANEL_SERVICE_DISCONNECT = 15,
  PANEL_SERVICE_PANEL_OPEN = 16,
  PANEL_SERVICE_PANEL_CLOSE = 17,
};

// ---- token variables ---------------------------------------------------------
typedef SINT32 GAUGE_TOKEN;
typedef union UNIVERSAL_VAR {
  FLOAT64 n;
  UINT32 u;
  SINT32 d;
  FLAGS32 f;
  void* p;
} UNIVERSAL_VAR;

typedef struct MODULE_VAR {
  GAUGE_TOKEN id;        // token number; lookup_var fills var_value.n with its value
  void* var_ptr;
  SINT32 var_type;
  UNIVERSAL_VAR var_value;
  UNIVERSAL_VAR var_old;
} MODULE_VAR;

// ---- images and elements -----------------------------------------------------
#define IMAGE_HIDDEN 0x40000000u     // bit 30: not drawn
#define IMAGE_ON_SCREEN 0x80000000u  // bit 31: set by the simulator when shown

typedef enum ELEMENT_TYPE_ENUM {
  ELEMENT_TYPE_STATIC_IMAGE = 0,
  ELEMENT_TYPE_SLIDER = 1,
} ELEMENT_TYPE_ENUM;

struct GAUGEHDR;

// One image element. width and height stand for the bitmap resource's size; the
// simulator gives the element a drawing surface (canvas) of that size while the
// gauge is open.
typedef struct ELEMENT_HEADER {
  ELEMENT_TYPE_ENUM element_type;
  ID resource_id;
  SINT32 x, y;            // place in the gauge, pixels
  SINT32 width, height;   // bitmap size, pixels
  FLAGS32 image_flags;    // IMAGE_HIDDEN, IMAGE_ON_SCREEN and the module's own flags
  FLAGS32 draw_flags;
  struct ELEMENT_HEADER* next_element;  // siblings drawn after this one
  struct ELEMENT_HEADER** children;     // null-terminated, may be null
  // Sliders: the token whose value the callback turns into the position.
  MODULE_VAR source_var;
  FLOAT64 (*update_cb)(struct ELEMENT_HEADER* element);
  // Filled by the simulator while the gauge is connected to a window.
  gfx::Canvas* canvas;
  struct GAUGEHDR* gauge;
} ELEMENT_HEADER;
typedef ELEMENT_HEADER* PELEMENT_HEADER;

// ---- mouse rectangles -----------------------------------------------------------
typedef enum MOUSE_RECT_TYPE {
  MOUSE_RECT_EOL = 0,
  MOUSE_RECT_PARENT = 1,
  MOUSE_RECT_CHILD = 2,
  MOUSE_RECT_END_PARENT = 3,
} MOUSE_RECT_TYPE;

typedef enum CURSOR_TYPE {
  CURSOR_NONE = 0,
  CURSOR_NORMAL = 1,
  CURSOR_UPARROW = 2,
  CURSOR_DOWNARROW = 3,
  CURSOR_LEFTARROW = 4,
  CURSOR_RIGHTARROW = 5,
  CURSOR_HAND = 6,
  CURSOR_CROSSHAIR = 7,
} CURSOR_TYPE;

#define MOUSE_NONE 0x00000000u
#define MOUSE_RIGHTSINGLE 0x80000000u
#define MOUSE_MIDDLESINGLE 0x40000000u
#define MOUSE_LEFTSINGLE 0x20000000u
#define MOUSE_RIGHTDRAG 0x10000000u
#define MOUSE_MIDDLEDRAG 0x08000000u
#define MOUSE_LEFTDRAG 0x04000000u
#define MOUSE_MOVE 0x02000000u
#define MOUSE_DOWN_REPEAT 0x01000000u
#define MOUSE_RIGHTRELEASE 0x00800000u
#define MOUSE_MIDDLERELEASE 0x00400000u
#define MOUSE_LEFTRELEASE 0x00200000u

typedef struct PIXPOINT {
  SINT32 x, y;
} PIXPOINT;
typedef struct PIXBOX {
  SINT32 x, y, width, height;
} PIXBOX;

typedef SINT32 (*PMOUSE_FUNCTION)(PIXPOINT* relative_point, FLAGS32 mouse_flags);

typedef struct MOUSERECT {
  MOUSE_RECT_TYPE rect_type;
  PIXBOX relative_box;
  CURSOR_TYPE cursor;
  ID help_id;
  FLAGS32 mouse_flags;      // which clicks the rectangle takes
  ID event_id;
  PMOUSE_FUNCTION mouse_function;
  void* api_data;
} MOUSERECT;

// ---- gauge header -------------------------------------------------------------
#define GAUGE_HEADER_VERSION_FS800 800

typedef void (*PGAUGE_CALLBACK)(struct GAUGEHDR* pgauge, SINT32 service_id, uintptr_t extra_data);

typedef struct GAUGEHDR {
  UINT32 gauge_header_version;  // 800
  const char* gauge_name;
  ELEMENT_HEADER** elements_list;  // first element; the list routines walk next_element
  PGAUGE_CALLBACK gauge_callback;
  UINT32 user_data;
  const char* parameters;  // the instance's parameter string from the panel, or null
  MOUSERECT* mouse_rect;   // MOUSE_RECT_EOL-terminated, may be null
  FLOAT64 size_x_mm;       // default width on the panel
  void* instance_data;     // free for the module; the host copies the header per instance
} GAUGEHDR;
typedef GAUGEHDR* PGAUGEHDR;

// ---- PANELS services ---------------------------------------------------------------
typedef struct PANELS {
  void (*lookup_var)(MODULE_VAR* var);
  void (*trigger_key_event)(ID32 event_id, UINT32 value);
  ID (*register_named_variable)(PCSTRINGZ name);
  ID (*check_named_variable)(PCSTRINGZ name);  // -1 when unknown
  FLOAT64 (*get_named_variable_value)(ID id);
  void (*set_named_variable_value)(ID id, FLOAT64 value);
  // "(A:NAME, unit)" expressions: precompile gives a compiled form and its size;
  // execute gives the value as double, int and string (any may be null).
  int (*gauge_calculator_code_precompile)(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source);
  int (*execute_calculator_code)(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue, PCSTRINGZ* svalue);
  int (*is_panel_window_visible_ident)(UINT32 ident);
  // An interface provider by name ("ITrafficInfo" ...), or null.
  void* (*query_interface_by_name)(PCSTRINGZ name);
} PANELS;

// ---- module resources ---------------------------------------------------------------
// The bitmaps a module carries for its image elements, as the simulator finds them
// by an element's resource_id. A module that has any exports them as
// GaugeResources, ended by an entry with resource_id 0; each is a PNG file.
typedef struct GAUGE_RESOURCE {
  ID resource_id;
  const unsigned char* bytes;
  UINT32 size;
} GAUGE_RESOURCE;

// ---- module exports ------------------------------------------------------------------
#define GAUGE_IMPORT_PANELS 0x0F
typedef struct GAUGESIMPORT_ENTRY {
  ID fnID;
  PANELS* fnptr;
} GAUGESIMPORT_ENTRY;
typedef struct GAUGESIMPORT {
  GAUGESIMPORT_ENTRY PANELSentry;
  GAUGESIMPORT_ENTRY nullentry;
} GAUGESIMPORT;

typedef struct GAUGESLINKAGE {
  ID ModuleID;
  void (*ModuleInit)(void);
  void (*ModuleDeinit)(void);
  FLAGS32 ModuleFlags;
  UINT32 ModulePriority;
  UINT32 ModuleVersion;
  GAUGEHDR* gauge_header_ptr[16];  // null-terminated
} GAUGESLINKAGE;

}  // extern "C"

#define GAUGE_EXPORT extern "C" __attribute__((visibility("default")))

// Each gauge module defines these two (with GAUGE_EXPORT).
GAUGE_EXPORT GAUGESIMPORT ImportTable;
GAUGE_EXPORT GAUGESLINKAGE Linkage;
// A module with bitmaps defines this too (cmake/AvResources.cmake writes it).
GAUGE_EXPORT const GAUGE_RESOURCE GaugeResources[];

// ---- the services as a module calls them -----------------------------------------------
// All are harmless no-ops (0 results) while the simulator has not filled the table.
inline PANELS* gauge_panels() { return ImportTable.PANELSentry.fnptr; }
inline void lookup_var(MODULE_VAR* v) {
  if (PANELS* p = gauge_panels()) p->lookup_var(v); else v->var_value.n = 0;
}
inline void trigger_key_event(ID32 id, UINT32 value) {
  if (PANELS* p = gauge_panels()) p->trigger_key_event(id, value);
}
inline ID register_named_variable(PCSTRINGZ name) {
  PANELS* p = gauge_panels();
  return p ? p->register_named_variable(name) : (ID)-1;
}
inline ID check_named_variable(PCSTRINGZ name) {
  PANELS* p = gauge_panels();
  return p ? p->check_named_variable(name) : (ID)-1;
}
inline FLOAT64 get_named_variable_value(ID id) {
  PANELS* p = gauge_panels();
  return p ? p->get_named_variable_value(id) : 0.0;
}
inline void set_named_variable_value(ID id, FLOAT64 value) {
  if (PANELS* p = gauge_panels()) p->set_named_variable_value(id, value);
}
inline int gauge_calculator_code_precompile(PCSTRINGZ* compiled, UINT32* size, PCSTRINGZ source) {
  PANELS* p = gauge_panels();
  return p ? p->gauge_calculator_code_precompile(compiled, size, source) : 0;
}
inline int execute_calculator_code(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s) {
  PANELS* p = gauge_panels();
  return p ? p->execute_calculator_code(code, f, i, s) : 0;
}
inline int is_panel_window_visible_ident(UINT32 ident) {
  PANELS* p = gauge_panels();
  return p ? p->is_panel_window_visible_ident(ident) : 0;
}
inline void* query_interface_by_name(PCSTRINGZ name) {
  PANELS* p = gauge_panels();
  return p ? p->query_interface_by_name(name) : nullptr;
}

// The SDK's standard element-list routines, as the gauges use them.
inline ELEMENT_HEADER* gauge_first_element(GAUGEHDR* g) {
  return (g && g->elements_list) ? g->elements_list[0] : nullptr;
}
