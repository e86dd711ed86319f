// Prints "shown" or "hidden": whether the X server's pointer, where it is now,
// has a visible shape (a hidden SDL pointer is a shape with no opaque pixel).
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::fprintf(stderr, "no display\n"), 2;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return std::fprintf(stderr, "no pointer image\n"), 2;
  bool shown = false;
  for (int i = 0; i < image->width * image->height && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
  std::puts(shown ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
