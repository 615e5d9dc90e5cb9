# zux_moc_follows_sources()
# Qt's moc step of a target runs again when a file it already scanned changes, not when a file joins
# the target: a header added to a globbed folder would go without its moc code until something else
# made the step run. So each target gets one more header, in the build folder, that lists the
# target's sources: the step scans it like any other header, and it is written again (at the
# configure that a new file starts) only when the list changes, so only the moc steps of the targets
# that gained or lost a file run again. Call it once, after every target is defined.
function(zux_moc_follows_sources)
    set(cartelle "${CMAKE_SOURCE_DIR}")
    while(cartelle)
        list(POP_FRONT cartelle cartella)
        get_property(sotto DIRECTORY "${cartella}" PROPERTY SUBDIRECTORIES)
        list(APPEND cartelle ${sotto})
        get_property(bersagli DIRECTORY "${cartella}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(t IN LISTS bersagli)
            get_target_property(tipo ${t} TYPE)
            get_target_property(moc ${t} AUTOMOC)
            if(NOT moc OR tipo MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
                continue()
            endif()
            get_target_property(sorgenti ${t} SOURCES)
            list(SORT sorgenti)
            list(JOIN sorgenti "\n// " elenco)
            set(file "${CMAKE_BINARY_DIR}/zux_sources/${t}.h")
            file(CONFIGURE OUTPUT "${file}" CONTENT "// The sources of ${t} (cmake/ZuxAutogen.cmake).\n// ${elenco}\n"
                 @ONLY)
            target_sources(${t} PRIVATE "${file}")
        endforeach()
    endwhile()
endfunction()
