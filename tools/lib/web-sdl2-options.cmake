# SDL's own switches in the web build (its SDL_internal.h), included after its
# project(): its optimised software blitters, YUV and run-length encoding left
# out, a quarter of SDL in the page. The program converts its pictures with SDL
# once at the start (the generic blitter does that), copies text in its own
# format (a plain copy) and draws everything else itself; its 8-bit pictures
# need the paletted blitters, and the software renderer stays as the fallback
# where a browser gives no WebGL.
add_compile_definitions(SDL_LEAN_AND_MEAN=1 SDL_HAVE_BLIT_1=1 SDL_VIDEO_RENDER_SW=1)
