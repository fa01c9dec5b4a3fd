# The fuzz targets, each built from fuzz_<name>.cpp and run by the test
# fuzz_<name>.
set(KB_FUZZ_TARGETS archive_file preferences savegame_header note_text list_line name_match code_page)
