// SPDX-License-Identifier: GPL-2.0-or-later
// The CPU and wake-ups of a whole Chromium (its browser, renderer, GPU and audio
// service processes, every thread), from /proc: each task's schedstat and status read
// every 10 ms, so that a thread that starts and ends within the stretch keeps what
// it used. Linux only.
'use strict';

const fs = require('node:fs');

function read(path) {
  try {
    return fs.readFileSync(path, 'utf8');
  } catch (e) {
    return null; // gone meanwhile
  }
}

// The process and all its descendants.
function processTree(rootPid) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = read('/proc/' + name + '/stat');
    if (!stat) continue;
    const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(name));
  }
  const tree = [];
  const todo = [rootPid];
  while (todo.length) {
    const pid = todo.pop();
    tree.push(pid);
    todo.push(...(children.get(pid) || []));
  }
  return tree;
}

// Starts measuring the Chromiums whose browser processes are `rootPids`; the
// returned function stops and answers, for each, CPU share of a core and wake-ups/s.
function measure(rootPids) {
  const latest = rootPids.map(() => new Map());
  const baseline = rootPids.map(() => null);
  const sample = () => {
    rootPids.forEach((root, i) => {
      for (const pid of processTree(root)) {
        let tasks = [];
        try {
          tasks = fs.readdirSync('/proc/' + pid + '/task');
        } catch (e) {
          continue;
        }
        for (const task of tasks) {
          const base = '/proc/' + pid + '/task/' + task;
          const schedstat = read(base + '/schedstat');
          const status = read(base + '/status');
          if (!schedstat || !status) continue;
          const switches = /voluntary_ctxt_switches:\s+(\d+)/.exec(status);
          latest[i].set(pid + '/' + task, { cpu_ns: Number(schedstat.split(' ')[0]), wakes: Number(switches[1]) });
        }
      }
      if (!baseline[i]) baseline[i] = new Map(latest[i]);
    });
  };
  sample();
  const started = process.hrtime.bigint();
  const timer = setInterval(sample, 10);
  return () => {
    clearInterval(timer);
    sample();
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    return latest.map((tasks, i) => {
      let cpu_ns = 0;
      let wakes = 0;
      for (const [task, now] of tasks) {
        const before = baseline[i].get(task) || { cpu_ns: 0, wakes: 0 };
        cpu_ns += now.cpu_ns - before.cpu_ns;
        wakes += now.wakes - before.wakes;
      }
      return { cpuShare: cpu_ns / 1e9 / seconds, wakesPerSecond: wakes / seconds };
    });
  };
}

// The limit a page that shows the game is held to: a 640×400 canvas that draws the
// minutes and seconds once a second.
const CLOCK_SCRIPT = `
const ctx = document.getElementById('c').getContext('2d');
const started = Date.now();
function draw() {
  const s = Math.floor((Date.now() - started) / 1000);
  ctx.fillStyle = '#000'; ctx.fillRect(0, 0, 640, 400);
  ctx.fillStyle = '#ff5'; ctx.font = '32px monospace';
  ctx.fillText(String(Math.floor(s / 60)).padStart(2, '0') + ':' + String(s % 60).padStart(2, '0'), 270, 210);
  setTimeout(draw, 1000 - ((Date.now() - started) % 1000));
}
draw();`;

// What a screen with a blinking cursor cannot cost less than: the same clock, and one
// 8×16 cell that turns over as the game's cursor does, every 8 of the VGA's 70.086
// frames a second (8.76 turns a second), each turn a frame for the browser to show.
const BLINK_SCRIPT = `
const cursor = document.getElementById('c').getContext('2d');
const TURN_MS = 8 * 1000 / (25175000 / (800 * 449));
const cursorStarted = performance.now();
let turns = 0;
function turn() {
  ++turns;
  cursor.fillStyle = turns % 2 ? '#000' : '#aaa';
  cursor.fillRect(80, 240, 8, 16);
  setTimeout(turn, cursorStarted + (turns + 1) * TURN_MS - performance.now());
}
setTimeout(turn, TURN_MS);`;

const limitPage = (script) => `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="400"></canvas><script>${script}
</script></body></html>`;

const LIMIT_PAGE = limitPage(CLOCK_SCRIPT);
const BLINK_LIMIT_PAGE = limitPage(CLOCK_SCRIPT + BLINK_SCRIPT);

module.exports = { measure, LIMIT_PAGE, BLINK_LIMIT_PAGE };
