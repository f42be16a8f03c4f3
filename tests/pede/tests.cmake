# The Pede tests play on the real pictures and fonts, made in memory.
if(TARGET zarnix_pede_tests AND TARGET zarnix_pictures AND TARGET zarnix_fonts)
  target_link_libraries(zarnix_pede_tests PRIVATE zarnix_pictures zarnix_fonts)
endif()
