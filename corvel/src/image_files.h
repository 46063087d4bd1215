// Looking for the image files a program reads, and the one-line notes on standard error that tell a person
// which file could not be found or read. Internal to the framework: the loaders' own headers say the rest.
#pragma once

namespace corvel {

// Whether a file of that name is there to be read; a folder of that name holds no picture and is no file.
bool image_file_exists(const char* name);

// The same, and when the file is not there, one line on standard error naming it and the folder it was
// looked for in. A file is named once per run, however often it is looked for.
bool look_for_image(const char* name);

// One line on standard error with what a message box of the TGA reader says about the file `name`.
void report_refused_image(const char* name, const char* text, const char* caption);

}  // namespace corvel
