/*
 * Takes a script through preprocessor, parser and emitter. The first two report into one shared
 * Diagnostics, which decides whether anything is emitted.
 */
#include "compiler.h"

#include "diagnostics.h"
#include "emitter.h"
#include "parser.h"
#include "preprocessor.h"

namespace rc {

bool ReadScript(const Options& options, Script& script, std::vector<std::string>& dependencies,
                std::string& error) {
  Diagnostics diagnostics;
  Preprocessor preprocessor(options.includeDirs, diagnostics);
  if (preprocessor.Open(options.input)) {
    std::size_t slash = options.input.rfind('/');
    // The script's own folder, for the parser: "res/app.rc" gives "res", a bare "app.rc" gives
    // ".".
    std::string dir = slash == std::string::npos ? "." : options.input.substr(0, slash);
    Parser parser(preprocessor, diagnostics, dir);
    // Assigned even when faults were found, so callers may use script only after a true result.
    script = parser.Parse();
    if (diagnostics.ok()) {
      dependencies = preprocessor.files();
      dependencies.insert(dependencies.end(), parser.embeddedFiles().begin(),
                          parser.embeddedFiles().end());
      return true;
    }
  }
  error = diagnostics.message();
  return false;
}

bool Compile(const Options& options, Output& output, std::string& error) {
  Script script;
  if (!ReadScript(options, script, output.dependencies, error)) return false;
  output.source = Emit(script, options.input, options.instance);
  return true;
}

}  // namespace rc
