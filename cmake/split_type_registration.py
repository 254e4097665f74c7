#!/usr/bin/env python3
"""Splits the QML type registration that qmltyperegistrar writes for a module into several files.

The registrar writes one function that registers every type of the module, after including every
header that declares one. Instantiating the registrations of a large module in one file made it the
slowest unit of the build; split, its parts compile side by side.

Written into the output folder:
  part<N>.cpp         a function each, registering a run of the types that need the same headers
  registration.cpp    the module's registration function, which calls the parts in order and then
                      runs what the registrar put after the types (the module's own registration),
                      and the registrar's static registration object

A part includes only the headers that declare what it registers, found through the metatypes that
the registrar read (the module's own, --metatypes, and those of the libraries it links, listed in the
registrar's --foreign-types file). A statement naming nothing found there, or a library's type whose
header is in none of the part's include folders (--include-dirs, a file of one folder a line), makes
its part include every header the registrar included. Parsing every header in every part had been
most of each part's time. The types are grouped by the headers they need before they are cut into
runs, so a screen's header is parsed by one part, or two, rather than by every part that registers one
of its types in the registrar's order (by name).

Usage: split_type_registration.py --parts N --output FOLDER [--metatypes FILE] [--foreign-types FILE]
                                  [--include-dirs FILE] GENERATED.cpp
"""

import argparse
import json
import os
import re
import sys

FUNCTION = re.compile(r'^Q_QMLTYPE_EXPORT void (qml_register_types_\w+)\(\)$')
QUALIFIED_NAME = re.compile(r'\b[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*')


def fail(message):
    sys.exit(f'split_type_registration.py: {message}')


def statements(body):
    """The function body's statements, each its lines; a statement ends where its braces balance."""
    result = []
    current = []
    depth = 0
    for line in body:
        if not current and not line.strip():
            continue
        current.append(line)
        depth += line.count('{') - line.count('}')
        if depth < 0:
            fail('unbalanced braces in the registration function')
        if depth == 0:
            result.append(current)
            current = []
    if current:
        fail('the registration function ends inside a statement')
    return result


def declaring_headers(metatypes_files, reachable=lambda header: True):
    """Each class's or namespace's qualified name, mapped to the header that declares it, or to None
    when the part could not include that header by its name; the first file to name a class wins."""
    headers = {}
    for path in metatypes_files:
        try:
            with open(path, encoding='utf-8') as source:
                entries = json.load(source)
        except (OSError, ValueError) as error:
            fail(f'cannot read the metatypes {path}: {error}')
        for entry in entries:
            header = entry['inputFile'] if reachable(entry['inputFile']) else None
            for declared in entry.get('classes', []):
                headers.setdefault(declared['qualifiedClassName'], header)
    return headers


def foreign_metatypes(path):
    """The files named by the registrar's --foreign-types option, as CMake writes it to a file."""
    with open(path, encoding='utf-8') as source:
        text = source.read().strip()
    prefix = '--foreign-types='
    if not text:
        return []
    if not text.startswith(prefix):
        fail(f'{path} does not hold a --foreign-types option')
    return [name for name in text[len(prefix):].split(',') if name]


def needed_headers(statement, headers):
    """The headers that declare what a statement names, or None when it names nothing known or a type
    whose header cannot be included. A name such as bw::Enums::staticMetaObject is looked up without
    its last parts until one is known."""
    found = set()
    for name in QUALIFIED_NAME.findall(' '.join(statement)):
        parts = name.split('::')
        while parts and '::'.join(parts) not in headers:
            parts.pop()
        if parts:
            header = headers['::'.join(parts)]
            if header is None:
                return None
            found.add(header)
    return found or None


def write_if_changed(path, text):
    # Unchanged files keep their time stamps, so that only the parts that changed compile again.
    try:
        with open(path, encoding='utf-8') as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, 'w', encoding='utf-8') as output:
        output.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--parts', type=int, required=True)
    parser.add_argument('--output', required=True)
    parser.add_argument('--metatypes', action='append', default=[])
    parser.add_argument('--foreign-types')
    parser.add_argument('--include-dirs')
    parser.add_argument('generated')
    arguments = parser.parse_args()
    if arguments.parts < 1:
        fail('--parts must be at least 1')

    with open(arguments.generated, encoding='utf-8') as source:
        lines = source.read().split('\n')

    starts = [index for index, line in enumerate(lines) if FUNCTION.match(line)]
    if len(starts) != 1 or starts[0] + 1 >= len(lines) or lines[starts[0] + 1] != '{':
        fail(f'{arguments.generated} does not hold one registration function in the expected form')
    start = starts[0]
    name = FUNCTION.match(lines[start]).group(1)
    end = lines.index('}', start + 2)
    prologue = lines[:start]
    body = lines[start + 2:end]
    epilogue = lines[end + 1:]

    # What the registrar writes before the function: its includes, then the export macro's block.
    includes = [line for line in prologue if line.startswith('#include ')]
    export_block = prologue[next(index for index, line in enumerate(prologue) if line.startswith('#if ')):]

    found = statements(body)
    # The module registers itself after its types; that stays last, in the registration function.
    tail = []
    while found and found[-1][0].strip().startswith('qmlRegisterModule('):
        tail.insert(0, found.pop())
    # Every part is written, empty when there are fewer types than parts: the build expects each file.
    parts = arguments.parts
    size, rest = divmod(len(found), parts)

    # The module's own headers are the registrar's includes, which the parts can include as it does (a
    # module header it left out, such as a source file's, is none); a library's header must be found in
    # the parts' include folders.
    headers = declaring_headers(arguments.metatypes, lambda header: f'#include <{header}>' in includes)
    if arguments.foreign_types:
        folders = None
        if arguments.include_dirs:
            with open(arguments.include_dirs, encoding='utf-8') as listing:
                folders = [line for line in listing.read().split('\n') if line]

        def reachable(header):
            return folders is None or any(os.path.isfile(os.path.join(folder, header)) for folder in folders)
        for declared, header in declaring_headers(foreign_metatypes(arguments.foreign_types), reachable).items():
            headers.setdefault(declared, header)
    # The registrar's own includes keep their order and come first; the headers of the libraries'
    # types that a part names follow them.
    registrar_order = {line: index for index, line in enumerate(includes)}

    def part_includes(chunk):
        wanted = set()
        for statement in chunk:
            needed = needed_headers(statement, headers) if headers else None
            if needed is None:
                return includes
            wanted.update(f'#include <{header}>' for header in needed)
        # The registrar's first includes are Qt's registration headers, which every part needs.
        wanted.update(line for line in includes if line.startswith('#include <QtQml/'))
        return sorted(wanted, key=lambda line: (registrar_order.get(line, len(includes)), line))

    os.makedirs(arguments.output, exist_ok=True)
    note = '// Made by cmake/split_type_registration.py from the module\'s generated type registration.\n'

    # Statements that need the same headers go into the same part, so that each part parses as few of
    # the screens' headers as it can: in the registrar's order (by name) a screen's types are spread
    # over several parts, each of which then parsed that screen's whole header. The order of the
    # registrations does not matter; a statement whose headers are unknown needs all of them, and those
    # go together at the end.
    def header_key(statement):
        needed = needed_headers(statement, headers) if headers else None
        return (1, ()) if needed is None else (0, tuple(sorted(needed)))
    found.sort(key=header_key)

    taken = 0
    declarations = []
    calls = []
    for part in range(1, parts + 1):
        count = size + (1 if part <= rest else 0)
        chunk = found[taken:taken + count]
        taken += count
        function = f'{name}_part{part}'
        declarations.append(f'void {function}();')
        calls.append(f'    {function}();')
        text = (note + '\n'.join(part_includes(chunk)) + '\n\n'
                + f'void {function}()\n{{\n'
                + ''.join(line + '\n' for statement in chunk for line in statement)
                + '}\n')
        write_if_changed(os.path.join(arguments.output, f'part{part}.cpp'), text)

    text = (note + '#include <QtQml/qqml.h>\n#include <QtQml/qqmlmoduleregistration.h>\n\n'
            + '\n'.join(declarations) + '\n\n'
            + '\n'.join(export_block) + '\n'
            + lines[start] + '\n{\n'
            + '\n'.join(calls) + '\n'
            + ''.join(line + '\n' for statement in tail for line in statement)
            + '}\n'
            + '\n'.join(epilogue))
    write_if_changed(os.path.join(arguments.output, 'registration.cpp'), text)


if __name__ == '__main__':
    main()
