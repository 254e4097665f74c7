#!/usr/bin/env python3
"""Splits the QML type registration that qmltyperegistrar writes for a module into several files.

The registrar writes one function that registers every type of the module, after including every
header that declares one. Instantiating the registrations of a large module in one file made it the
slowest unit of the build; split, its parts compile side by side.

Written into the output folder:
  registeredtypes.h   the registrar's includes, which every part includes (or loads precompiled)
  part<N>.cpp         a function each, registering a run of the types in the registrar's order
  registration.cpp    the module's registration function, which calls the parts in order and then
                      runs what the registrar put after the types (the module's own registration),
                      and the registrar's static registration object

Usage: split_type_registration.py --parts N --output FOLDER GENERATED.cpp
"""

import argparse
import os
import re
import sys

FUNCTION = re.compile(r'^Q_QMLTYPE_EXPORT void (qml_register_types_\w+)\(\)$')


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

    os.makedirs(arguments.output, exist_ok=True)
    note = '// Made by cmake/split_type_registration.py from the module\'s generated type registration.\n'
    write_if_changed(os.path.join(arguments.output, 'registeredtypes.h'),
                     note + '#pragma once\n\n' + '\n'.join(includes) + '\n')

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
        text = (note + '#include "registeredtypes.h"\n\n'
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
