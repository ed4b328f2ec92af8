// Inside the skin engine: what engine.cpp (attachment, hook, the list of
// skinned windows), subclass.cpp (the subclass procedure, colour answers)
// and paint.cpp (the controls we draw ourselves) share.
#pragma once

#include <windows.h>

#include "skin_values.h"

namespace engine {

enum class Kind { Other, Dialog, Button, Edit, Static, Tab, Tree };

// Per skinned window, handed to the subclass procedure as its reference data.
struct WindowState {
  Kind kind = Kind::Other;
  bool hot = false;  // the mouse is over a button we draw
};

// The subclass every skinned window gets, under this id.
constexpr UINT_PTR kSubclassId = 0x534B4E31;  // 'SKN1'
LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);

// The attached skin. Valid only while Attached(); paint code is reached only
// from subclassed windows, which exist only then.
bool Attached();
const skin::Values& Skin();
HBRUSH WindowBrush();
HBRUSH EditBrush();

// While attached: a tree view (the folder browser's) takes edit colours
// unless given its own; a window being destroyed leaves the attachment.
void ColourTree(HWND tree);
void Forget(HWND hwnd);

// The DPI of the monitor a window is on (the system DPI where the system
// has no per-monitor scale); what we draw is sized for 96 and scaled by it.
int DpiOf(HWND hwnd);

// Buttons: push buttons and check boxes or radio buttons in their plain
// styles; everything else (group boxes, owner-draw, images) keeps its own
// painting.
bool DrawsButton(HWND button);
void PaintButton(HWND button, HDC dc, const WindowState& state);

// Tab controls with tabs along the top as tabs (not buttons, not owner-draw).
bool DrawsTab(HWND tab);
void PaintTab(HWND tab, HDC dc);

// Replaces the sunken 3D frame of an edit box by a flat one, after the
// default non-client painting.
void FlattenEditFrame(HWND edit);

}  // namespace engine
