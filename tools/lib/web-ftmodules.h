/* FreeType's modules in the web build: the TrueType driver and the two
   rasterisers only; the game's fonts are TrueType with a Unicode character
   map (no glyph-name module), drawn smooth (blended) and monochrome (solid). */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
