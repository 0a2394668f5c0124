#include "compiler.h"

#include "diagnostics.h"
#include "emitter.h"
#include "parser.h"
#include "preprocessor.h"

namespace rc {

bool Compile(const Options& options, Output& output, std::string& error) {
  Diagnostics diagnostics;
  Preprocessor preprocessor(options.includeDirs, diagnostics);
  if (preprocessor.Open(options.input)) {
    std::size_t slash = options.input.rfind('/');
    std::string dir = slash == std::string::npos ? "." : options.input.substr(0, slash);
    Parser parser(preprocessor, diagnostics, dir);
    Script script = parser.Parse();
    if (diagnostics.ok()) {
      output.source = Emit(script, options.input, options.instance);
      output.dependencies = preprocessor.files();
      output.dependencies.insert(output.dependencies.end(), parser.embeddedFiles().begin(),
                                 parser.embeddedFiles().end());
      return true;
    }
  }
  error = diagnostics.message();
  return false;
}

}  // namespace rc
